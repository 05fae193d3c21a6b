// The toolbar's Rank button in the real window.
#include "ui/toolbar/RankButton.h"

#include <gtest/gtest.h>

#include <QChart>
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
#include "ui/chart/ChartWindow.h"
#include "ui/window/MainWindow.h"
#include "tests/support/OwnCandidateObjects.h"
#include "tests/support/ProgramFolder.h"

namespace {

// The window started in a scratch folder that is the current folder, where
// the ranking file goes.
class RankButtonTest : public TStartedWindowTest {
 protected:
  // The window goes before Scratch does: left to the destructors, the derived class's folder would
  // be torn down first and the window of the base class after it.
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
  // Each button is placed against its left neighbour, here Load candidate, at a step of 32 pixels.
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
  // These settings keep the click short. The figures mean little, so the checks below look at the
  // form of the result and never at a certain order.
  Quick.Cut = {1, 1};
  Quick.MinRounds = 1;
  Quick.BudgetSeconds = 0;
  Quick.Estimator.Replicates = 10;
  std::vector<std::string> Drawn;
  // The callback stands in for the chart and keeps the lines it is given, so they can be compared
  // with the file. The button is the test's own, since the window's was made with other settings.
  QToolButton *Button = AddRankButton(Window->findChild<QWidget *>(QStringLiteral("Panel1")), *Window, Form,
                                      [&Drawn](const std::vector<std::string> &Lines) { Drawn = Lines; }, &Quick);
  // Taken before the click, to show afterwards that ranking adds nothing to the report.
  const std::vector<std::string> Report = Form.ReportRichEdit.Lines.All();
  Button->click();

  const std::vector<std::string> Lines = LoadTextLines(RankingFileName(Form));
  // Two lines come before the entries and one after them: 2 + 68 + 1 = 71. The count also shows
  // that the file holds this one block only.
  ASSERT_EQ(Lines.size(), 2u + 68 + 1);
  int Loaded = 0;
  for (size_t I = 2; I < 2 + 68; ++I)
    for (int Copy = 0; Copy < 4; ++Copy)
      if (Lines[I].rfind(std::string(LoadedCopyName(Copy)) + "\t", 0) == 0) ++Loaded;
  EXPECT_EQ(Loaded, 4);
  // The report is left as it was; the block's lines go to the chart; a box
  // names the file and the first place.
  EXPECT_EQ(Form.ReportRichEdit.Lines.All(), Report);
  // The callback gets the 68 entry lines alone, without the two lines ahead of them and the one
  // behind.
  EXPECT_EQ(Drawn, std::vector<std::string>(Lines.begin() + 2, Lines.begin() + 2 + 68));
  auto *Box = Window->findChild<QMessageBox *>(QStringLiteral("RankDoneBox"));
  ASSERT_NE(Box, nullptr);
  EXPECT_TRUE(Box->text().contains(QString::fromStdString(RankingFileName(Form)))) << Box->text().toStdString();
  EXPECT_TRUE(Box->text().contains(QStringLiteral("First: ") +
                                   QString::fromStdString(Lines[2].substr(0, Lines[2].find('\t')))))
      << Box->text().toStdString();
  EXPECT_TRUE(Box->text().contains(QStringLiteral("Benchmark All"))) << Box->text().toStdString();
  EXPECT_TRUE(Box->text().contains(QStringLiteral("Times at the nominal clock of "))) << Box->text().toStdString();
  EXPECT_FALSE(Box->isModal());
}

TEST_F(RankButtonTest, TheWindowsChartDrawsTheNewRankingBlockUntilTheReportChanges) {
  // The window's own chart command, as the Rank button calls it.
  auto *Chart = Window->findChild<QToolButton *>(QStringLiteral("ChartSpeedButton"));
  ASSERT_NE(Chart, nullptr);
  // Made-up lines with known totals, so nothing is measured. The first two share the places 1-2
  // and differ by 50.1 - 50.0 = 0.1, which is 0.2 % of 50.0 and gives the "within 0.2 %" below;
  // the third is far behind.
  const std::vector<std::string> Block = {
      "StrComp_Vol_IA32_8_a\t0\t10.0\t20.0\t20.0\t50.0\t\u00B11.0%\t1-2\t1.00/2.00/3.00 ns\t3.0/6.0/9.0 cycles",
      "StrComp_Vol_IA32_8_b\t4\t10.0\t20.0\t20.1\t50.1\t\u00B11.0%\t1-2\t1.00/2.00/3.00 ns\t3.0/6.0/9.0 cycles",
      "StrComp_RTL_IA32_1_a\t0\t300.0\t100.0\t100.0\t500.0\t\u00B10.04%\t3\t1.00/2.00/3.00 ns\t3.0/6.0/9.0 cycles"};
  Window->Run([&] { Window->Chart().ShowRanking(Block); });
  TChartWindow *Shown = Window->Chart().Window();
  ASSERT_NE(Shown, nullptr);
  EXPECT_TRUE(Shown->isVisible());
  EXPECT_EQ(Shown->Model().Entries(), 3);
  EXPECT_EQ(Shown->Model().Title.Kind, "ranking");
  EXPECT_EQ(Shown->Model().FirstPlace, "Tied for first: StrComp_Vol_IA32_8_a, StrComp_Vol_IA32_8_b (within 0.2 %)");
  EXPECT_TRUE(Shown->Chart()->title().contains(QStringLiteral("Tied for first"))) << Shown->Chart()->title().toStdString();
  // The report as it was leaves the ranking shown; a new benchmark line replaces it.
  Window->Chart().ReportChanged(Form.ReportRichEdit.Lines.All());
  EXPECT_EQ(Shown->Model().Entries(), 3);
  std::vector<std::string> Report = Form.ReportRichEdit.Lines.All();
  // The line is added to a copy that goes straight to the chart; the form's own report stays as it
  // was. Its total fits its figures: 20 + 23 + 20 = 63.
  Report.push_back("StrComp_MW_IA32_1_a\t4\t20\t23\t20\t63");
  Window->Chart().ReportChanged(Report);
  EXPECT_EQ(Shown->Model().Title.Kind, "benchmark");
}
