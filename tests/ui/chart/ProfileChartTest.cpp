// --chart of the built program on a profile file: the curves as PNG and SVG.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include "runs/commands/RunAll.h"
#include "runs/files/ProfileBlock.h"
#include "support/ProfileResultSample.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileBytes.h"

namespace {

// The first two colours of the chart's palette: the sample's two entries.
const QRgb LineColours[2] = {qRgb(31, 119, 180), qRgb(255, 127, 14)};

}  // namespace

TEST(ProfileChartCommand, DrawsTheCurvesOfAProfileFileAsPngAndSvg) {
  TProgramFolder Scratch{"profile_chart_test"};
  const std::string Results = (Scratch.Path / "StrComp_2.7.0_Profile_X.txt").string();
  AppendResultsBlock(Results, ProfileKind, ProfileLines(SampleProfileResult()));

  TProgramRun Run = RunProgram(Scratch.Path, {"--chart", Results, "profile.png"}, TChildProgram::NoScreen);
  ASSERT_EQ(Run.Status, 0) << Run.Log;
  QImage Image;
  ASSERT_TRUE(Image.load(QString::fromStdString((Scratch.Path / "profile.png").string()), "PNG"));
  // Two panels in one row below the title and a legend of one line.
  EXPECT_EQ(Image.size(), QSize(1800, 40 + 28 + 380));
  int Lines[2] = {0, 0};
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      for (int C = 0; C < 2; ++C) Lines[C] += (Image.pixel(X, Y) | 0xFF000000u) == LineColours[C];
  EXPECT_GT(Lines[0], 200);
  EXPECT_GT(Lines[1], 200);

  Run = RunProgram(Scratch.Path, {"--chart", Results, "profile.svg", "--axis", "relative"}, TChildProgram::NoScreen);
  ASSERT_EQ(Run.Status, 0) << Run.Log;
  QFile Svg(QString::fromStdString((Scratch.Path / "profile.svg").string()));
  ASSERT_TRUE(Svg.open(QIODevice::ReadOnly));
  QXmlStreamReader Reader(&Svg);
  QString Texts;
  while (!Reader.atEnd())
    if (Reader.readNext() == QXmlStreamReader::Characters) Texts += Reader.text();
  ASSERT_FALSE(Reader.hasError()) << Reader.errorString().toStdString();
  for (const char *Text : {"StrComp_Vol_IA32_8_b", "libc_strcmp", "differ 0:0", "equal 0:-7 (P2 at a page end)",
                           "relative to the fastest", "\u00D7 the fastest"})
    EXPECT_TRUE(Texts.contains(QString::fromUtf8(Text))) << Text;

  // A profile block with no measured line draws nothing.
  TProfileResult Failed = SampleProfileResult();
  Failed.Entries = {Failed.Entries.back()};
  AppendResultsBlock(Results, ProfileKind, ProfileLines(Failed));
  Run = RunProgram(Scratch.Path, {"--chart", Results, "none.png"}, TChildProgram::NoScreen);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_NE(Run.Log.find("The profile has no measured line to draw"), std::string::npos) << Run.Log;
}
