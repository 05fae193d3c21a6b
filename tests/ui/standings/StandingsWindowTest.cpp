// The standings window and its button on the toolbar panel.
#include "ui/standings/StandingsWindow.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>

#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/store/StandingsStore.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/support/ProgramFolder.h"
#include "tests/ui/StartedWindow.h"
#include "ui/toolbar/StandingsButton.h"

namespace {

const std::string FastMachine = "AMD_F25_M1";
const std::string ThisMachine = "AMD_F26_M2";

void ImportInto(const std::string &Store, const std::vector<std::string> &Paths) {
  const std::unique_ptr<TStandingsStore> Opened = OpenStandingsStore(Store, TStoreAccess::Write);
  ImportResults(*Opened, Paths, [](const EResultsFileRefused &Why) { ADD_FAILURE() << Why.what(); });
}

// The default store in a scratch data folder.
class StandingsWindowTest : public TStartedWindowTest {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", Data.Path.c_str(), 1);
    TStartedWindowTest::SetUp();
  }
  const TProgramFolder Data{"standings_window"};
};

}  // namespace

TEST_F(StandingsWindowTest, TheButtonSitsRightOfProfileAndOpensTheWindowOnTheDefaultStore) {
  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("StandingsSpeedButton"));
  ASSERT_NE(Button, nullptr);
  auto *Profile = Window->findChild<QWidget *>(QStringLiteral("ProfileSpeedButton"));
  ASSERT_NE(Profile, nullptr);
  EXPECT_EQ(Button->geometry(), Profile->geometry().translated(32, 0));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Standings"));
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus) << "the Tab order stays as designed";
  // Nothing imported yet: the window says so.
  Button->click();
  auto *Opened = dynamic_cast<TStandingsWindow *>(Window->findChild<QWidget *>(QStringLiteral("StandingsWindow")));
  ASSERT_NE(Opened, nullptr);
  EXPECT_TRUE(Opened->isVisible());
  EXPECT_NE(Opened->Status()->text().toStdString().find(DefaultStoreUrl()), std::string::npos);
  EXPECT_NE(Opened->Status()->text().toStdString().find("does not exist yet"), std::string::npos);
  // Its Import... makes the store and shows what it holds.
  Opened->ImportFiles({StandingsFixture(FastMachine)});
  EXPECT_EQ(Opened->Status()->text().toStdString(),
            "Import: 14 files: 14 blocks stored, 0 already there, 0 files refused.");
  EXPECT_EQ(Opened->Table()->rowCount(), 16);
  // A second click brings the same window back.
  Button->click();
  EXPECT_EQ(Window->findChildren<QWidget *>(QStringLiteral("StandingsWindow")).size(), 1);
}

// The table of the chosen target, the heat map of all, and the imports of
// another process followed while the window is open.
TEST_F(StandingsWindowTest, ShowsTheChosenTargetAndFollowsAnotherProcesssImports) {
  const std::string Store = DefaultStoreUrl();
  ImportInto(Store, {StandingsFixture(FastMachine)});
  TStandingsWindow Shown(Window.get(), Store);
  ASSERT_EQ(Shown.findChild<QComboBox *>(QStringLiteral("TargetBox"))->count(), 1);
  QTableWidget *Table = Shown.Table();
  ASSERT_EQ(Table->rowCount(), 16);
  EXPECT_EQ(Table->item(0, 3)->text(), QStringLiteral("1.000"));
  EXPECT_EQ(Table->item(15, 1)->text(), QStringLiteral("StrComp_BNT_IA32_24"));
  EXPECT_EQ(Table->item(15, 7)->text(), QStringLiteral("failed deep validation"));

  // Another process imports this machine's files.
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    const std::unique_ptr<TStandingsStore> Opened = OpenStandingsStore(Store, TStoreAccess::Write);
    ImportResults(*Opened, {StandingsFixture(ThisMachine)}, [](const EResultsFileRefused &) {});
    _exit(0);
  }
  waitpid(Child, nullptr, 0);
  Shown.ReloadIfChanged();
  ASSERT_EQ(Shown.Standings().Targets.size(), 2u);
  Shown.ChooseTarget("Blended_SSE2_" + ThisMachine);
  EXPECT_EQ(Shown.ChosenTarget(), "Blended_SSE2_" + ThisMachine);
  const TTargetStandings &Other = Shown.Standings().Targets[1];
  ASSERT_EQ(Table->rowCount(), static_cast<int>(Other.Rows.size()));
  EXPECT_EQ(Table->item(0, 1)->text().toStdString(), Other.Rows[0].Candidate);
  // Its profile: where each wins, a line per panel; none on the other target.
  EXPECT_FALSE(Shown.ProfileWins()->isHidden());
  const std::string Wins = Shown.ProfileWins()->text().toStdString();
  EXPECT_EQ(std::count(Wins.begin(), Wins.end(), '\n'), 12) << Wins;
  EXPECT_NE(Wins.find("\ndiffer 0:0:  0"), std::string::npos) << Wins;
  Shown.ChooseTarget("Blended_SSE2_" + FastMachine);
  EXPECT_TRUE(Shown.ProfileWins()->isHidden());
  Shown.ChooseTarget("Blended_SSE2_" + ThisMachine);

  // The heat map: a cell per target and candidate, coloured by its ratio.
  QTableWidget *Heat = Shown.HeatMap();
  EXPECT_EQ(Heat->rowCount(), 2);
  EXPECT_EQ(Heat->columnCount(), 16);
  for (int R = 0; R < 2; ++R)
    for (int C = 0; C < Heat->columnCount(); ++C) {
      const TTargetStandings &T = Shown.Standings().Targets[static_cast<size_t>(R)];
      const std::string Name = "StrComp_" + Heat->horizontalHeaderItem(C)->text().toStdString();
      for (const TCandidateStanding &Row : T.Rows)
        if (Row.Candidate == Name) {
          EXPECT_EQ(Heat->item(R, C)->background().color().name().toStdString(), HeatColour(Row.Ratio)) << Name;
        }
    }

  // A picture for the documentation, when asked for.
  if (const char *Picture = std::getenv("STANDINGS_SCREENSHOT")) {
    Shown.resize(1000, 860);
    Shown.show();
    QApplication::processEvents();
    EXPECT_TRUE(Shown.grab().save(QString::fromLocal8Bit(Picture)));
  }
}
