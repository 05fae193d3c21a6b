// The chart of a ranking block: --chart of the built program on a ranking
// results file with every axis, and the chart window's axis switch.

#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QValueAxis>
#include <filesystem>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "support/ChartPictureChecks.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/QtTestApplication.h"
#include "ui/chart/ChartWindow.h"

namespace fs = std::filesystem;

namespace {

// A ranking line of entry I of the table: the later candidates slower, the
// reference routine (candidate 0) ten times slower than the rest.
std::string RankingLine(int I) {
  // Entries 0 to 3 get the factor 10; from entry 4 on it rises from 1.0625 to about 1.98 at entry
  // 63, so entry 4 is the fastest of the block.
  const double Scale = I < 4 ? 10.0 : 1.0 + I / 64.0;
  const double B[3] = {12.3 * Scale, 24.1 * Scale, 40.2 * Scale};
  char Text[160];
  // The total adds the rounded figures, so it agrees with the printed columns. Entry 4: 12.3, 24.1
  // and 40.2 times 1.0625 print as 13.1, 25.6 and 42.7, total 81.4, with the interval 0.5 + 4 =
  // 4.5%. \xB1 is the plus-minus sign as a single byte, not UTF-8.
  std::snprintf(Text, sizeof Text, "%s\t%c\t%.1f\t%.1f\t%.1f\t%.1f\t\xB1%.1f%%", CandidateTable[I].Name, "048C"[I % 4],
                B[0], B[1], B[2], std::round(B[0] * 10) / 10 + std::round(B[1] * 10) / 10 + std::round(B[2] * 10) / 10,
                0.5 + I % 5);
  return Text;
}

std::string RankingFile() {
  std::string File =
      "[12/25/26 01:00:00] Running \"strcomp-bench\" ranking version 2.7.0 with compiler settings: \"R- Q- O+\".\r\n"
      "OS: \"Linux\". CPU :\"AMD EPYC, 2596.1 MHz / MMX SSE SSE2\".\r\n";
  // Lines go in by table order, not sorted by total, each ended by CR LF. The empty line added
  // after the loop closes the block.
  for (int I = 0; I < CandidateCount * CopiesPerCandidate; ++I) File += RankingLine(I) + "\r\n";
  return File + "\r\n";
}

// The pixels of a colour in a picture.
int PixelsOf(const QImage &Image, QRgb Colour) {
  // Setting the alpha byte makes the comparison depend on red, green and blue alone. Only exact
  // matches count, so blended pixels at the edges of a bar are left out.
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Count += (Image.pixel(X, Y) | 0xFF000000u) == Colour;
  return Count;
}

// Gives each test a new folder with one ranking file in it. The program runs in that folder, so
// the tests pass bare file names and find the pictures there.
class RankingChartCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes((Folder / Results).string(), RankingFile()); }
  // Returns the exit status and keeps the log in Output for the failure messages; the next call
  // overwrites it.
  int Chart(const std::vector<std::string> &Arguments) {
    const TProgramRun Run = RunProgram(Folder, Arguments);
    Output = Run.Log;
    return Run.Status;
  }
  // Must stay declared before Folder, which is initialised from its path: members are initialised
  // in the order of their declaration.
  TProgramFolder Scratch{"ranking_chart_test"};
  const fs::path Folder = Scratch.Path;
  const std::string Results = "StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F26_M2.txt";
  std::string Output;
};

}  // namespace

TEST_F(RankingChartCommandTest, DrawsARankingFileOnEveryAxis) {
  // 64 rows, 15 gaps, as for a benchmark block.
  const QSize Size(1200, 200 + 16 * (64 + 15));
  // Without --axis the linear chart is drawn. The expected height is 200 + 16 * 79 = 1464 pixels.
  ASSERT_EQ(Chart({"--chart", Results, "linear.png"}), 0) << Output;
  ExpectChartPng((Folder / "linear.png").string(), Size);
  ASSERT_EQ(Chart({"--chart", Results, "log.png", "--axis", "log"}), 0) << Output;
  QImage Log;
  ASSERT_TRUE(Log.load(QString::fromStdString((Folder / "log.png").string()), "PNG"));
  EXPECT_EQ(Log.size(), Size);
  // One bar of the total per entry, no stacked parts.
  EXPECT_GT(PixelsOf(Log, ChartBenchColours[0]), 20000);
  // The second colour belongs to a stacked part, so not one pixel of it may appear when only
  // totals are drawn.
  EXPECT_EQ(PixelsOf(Log, ChartBenchColours[1]), 0);
  // Here --axis comes before --chart, which shows that the order of the options does not matter.
  ASSERT_EQ(Chart({"--axis", "relative", "--chart", Results, "relative.svg"}), 0) << Output;
  ExpectChartSvgWithEveryCandidate((Folder / "relative.svg").string());
  const std::string Svg = ReadBytes((Folder / "relative.svg").string());
  EXPECT_NE(Svg.find("StrComp ranking, Blended_SSE2_AMD_F26_M2"), std::string::npos);
  // The relative axis takes the smallest total of the block as its unit. That is the 81.4 of entry
  // 4, whose own label therefore reads 1.00×.
  EXPECT_NE(Svg.find("Total in \u00D7 the total of StrComp_MW_IA32_1_a"), std::string::npos);
  // A total with its interval, as multiple of the fastest.
  EXPECT_NE(Svg.find("1.00\u00D7  (81.4 \u00B1" "4.5%)"), std::string::npos);
}

TEST_F(RankingChartCommandTest, AnUnknownAxisIsAUsageErrorAndDrawsNoPicture) {
  // A wrong value, a missing value and a repeated option. Each must end with status 2 and its own
  // message, before a picture file is made.
  const struct { std::vector<std::string> Arguments; std::string Message; } Cases[] = {
      {{"--chart", Results, "out.png", "--axis", "logarithmic"}, "--axis is linear, log or relative, not \"logarithmic\""},
      {{"--chart", Results, "out.png", "--axis"}, "--axis needs a value (--axis linear|log|relative)"},
      {{"--chart", Results, "out.png", "--axis", "log", "--axis", "log"}, "--axis may be given only once"},
  };
  for (const auto &Case : Cases) {
    EXPECT_EQ(Chart(Case.Arguments), 2);
    EXPECT_NE(Output.find("strcomp-bench: " + Case.Message + "\n"), std::string::npos) << Output;
    EXPECT_FALSE(fs::exists(Folder / "out.png"));
  }
}

TEST(RankingChartWindow, TheAxisBoxSwitchesBetweenLinearLogarithmicAndRelative) {
  // Qt needs its application object before the first widget is constructed.
  TestApplication();
  TChartWindow Window(nullptr, {"Dothan", "Intel", "", "ranking"});
  std::vector<std::string> Lines;
  for (int I = 0; I < 8; ++I) Lines.push_back(RankingLine(I));
  Window.Follow(Lines);
  EXPECT_EQ(Window.Model().Entries(), 8);
  auto *Box = Window.findChild<QComboBox *>(QStringLiteral("ChartAxisBox"));
  ASSERT_NE(Box, nullptr);
  ASSERT_EQ(Box->count(), 3);
  // Linear comes last so that choosing it is a real change: setCurrentIndex sends no signal for
  // the index already set. Relative counts as logarithmic because it uses the same kind of axis.
  const struct { int Index; TChartAxis Axis; bool Logarithmic; } Cases[] = {
      {1, TChartAxis::Logarithmic, true}, {2, TChartAxis::Relative, true}, {0, TChartAxis::Linear, false}};
  for (const auto &Case : Cases) {
    Box->setCurrentIndex(Case.Index);
    EXPECT_EQ(Window.ChartAxis(), Case.Axis);
    const QList<QAbstractAxis *> Axes = Window.Chart()->axes(Qt::Horizontal);
    ASSERT_EQ(Axes.size(), 1);
    // QCategoryAxis is derived from QValueAxis, so only a cast to the derived class tells the two
    // apart; on the linear axis it gives null.
    EXPECT_EQ(qobject_cast<QCategoryAxis *>(Axes[0]) != nullptr, Case.Logarithmic);
    EXPECT_EQ(Axes[0]->titleText().toStdString(), ChartAxisTitle(Window.Model(), Case.Axis));
  }
  // The window's own switch moves the box too.
  Window.SetAxis(TChartAxis::Relative);
  // Checks the other direction: a switch made in code must not leave the box on the old entry.
  EXPECT_EQ(Box->currentIndex(), 2);
}
