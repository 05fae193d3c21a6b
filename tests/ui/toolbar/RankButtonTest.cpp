// The toolbar's Rank button in the real window.
#include "ui/toolbar/RankButton.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "app/form/CandidateLoading.h"
#include "app/rank/FormRanking.h"
#include "runs/files/ResultsFile.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"
#include "tests/support/OwnCandidateObjects.h"
#include "tests/support/ProgramFolder.h"

namespace {

// The window started in a scratch folder that is the current folder, where
// the ranking file goes.
class RankButtonTest : public TStartedWindowTest {
 protected:
  void TearDown() override {
    UnloadCandidate();
    Window.reset();
  }
  const TWorkingFolder Scratch{"rank_button_test"};
};

}  // namespace

TEST_F(RankButtonTest, SitsRightOfLoadCandidateWithItsTooltip) {
  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("RankSpeedButton"));
  ASSERT_NE(Button, nullptr);
  auto *Load = Window->findChild<QWidget *>(QStringLiteral("LoadCandidateSpeedButton"));
  ASSERT_NE(Load, nullptr);
  EXPECT_EQ(Button->parentWidget(), Load->parentWidget());
  EXPECT_EQ(Button->geometry(), Load->geometry().translated(32, 0));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Rank"));
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus) << "the Tab order stays as designed";
  EXPECT_FALSE(Button->icon().isNull());
}

TEST_F(RankButtonTest, AClickRanksEveryListedEntryALoadedCandidatesToo) {
  Window->Run([this] { LoadCandidateIntoList(Form, OwnCandidateObject("TemplateC")); });
  ASSERT_TRUE(CandidateLoaded());
  // The window's button with short settings: one round of quick samples.
  TRankSettings Quick;
  Quick.Cut = {1, 1};
  Quick.MinRounds = 1;
  Quick.BudgetSeconds = 0;
  Quick.Estimator.Replicates = 10;
  QToolButton *Button = AddRankButton(Window->findChild<QWidget *>(QStringLiteral("Panel1")), *Window, Form, Quick);
  const std::vector<std::string> Report = Form.ReportRichEdit.Lines.All();
  Button->click();

  const std::vector<std::string> Lines = LoadTextLines(RankingFileName(Form));
  ASSERT_EQ(Lines.size(), 2u + 68 + 1);
  int Loaded = 0;
  for (size_t I = 2; I < 2 + 68; ++I)
    for (int Copy = 0; Copy < 4; ++Copy)
      if (Lines[I].rfind(std::string(LoadedCopyName(Copy)) + "\t", 0) == 0) ++Loaded;
  EXPECT_EQ(Loaded, 4);
  // The report is left as it was; a box names the file and the fastest entry.
  EXPECT_EQ(Form.ReportRichEdit.Lines.All(), Report);
  auto *Box = Window->findChild<QMessageBox *>(QStringLiteral("RankDoneBox"));
  ASSERT_NE(Box, nullptr);
  EXPECT_TRUE(Box->text().contains(QString::fromStdString(RankingFileName(Form)))) << Box->text().toStdString();
  EXPECT_TRUE(Box->text().contains(QStringLiteral("Fastest: ") +
                                   QString::fromStdString(Lines[2].substr(0, Lines[2].find('\t')))))
      << Box->text().toStdString();
  EXPECT_TRUE(Box->text().contains(QStringLiteral("Times at the nominal clock of "))) << Box->text().toStdString();
  EXPECT_FALSE(Box->isModal());
}
