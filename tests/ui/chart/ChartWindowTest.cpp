/*
 * Drives the chart window from the main window's toolbar button and checks what it shows. Lines
 * are put into the report edit of the form, Window->Repaint() passes them on, and the chart is
 * read back as bar values, axis settings or screen pixels. Each change of the report is followed
 * by a repaint before the chart is looked at. The last test covers the save dialog and the rule
 * that completes a chosen file name.
 */
#include "ui/chart/ChartWindow.h"

#include <gtest/gtest.h>

#include <QBarSet>
#include <QChart>
#include <QFileDialog>
#include <QImage>
#include <QScreen>
#include <QHorizontalStackedBarSeries>
#include <QToolButton>
#include <QValueAxis>
#include <filesystem>
#include <memory>

#include "platform/OwnExecutable.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"

namespace {

// The last field is the sum of the three figures, as in a real benchmark line: 10, 20, 20 ends in
// 50.
std::string Line(const std::string &Entry, unsigned B1, unsigned B2, unsigned B3) {
  return Entry + "\t0\t" + std::to_string(B1) + "\t" + std::to_string(B2) + "\t" + std::to_string(B3) + "\t" +
         std::to_string(B1 + B2 + B3);
}

// The Bench1 figures of the chart's rows, top row first (0 in a gap row).
std::vector<qreal> Bench1Rows(QChart *Chart) {
  // Needs the stacked bar series to be the chart's first series and Bench1 its first set;
  // static_cast does not check the type.
  auto *Series = static_cast<QHorizontalStackedBarSeries *>(Chart->series().at(0));
  QBarSet *Bench1 = Series->barSets().at(0);
  std::vector<qreal> Rows;
  // A horizontal bar chart puts index 0 at the bottom, so reading backwards gives the rows from
  // the top. The signed index lets the loop end at -1, and an empty set gives an empty vector.
  for (qsizetype I = Bench1->count() - 1; I >= 0; --I) Rows.push_back(Bench1->at(I));
  return Rows;
}

class ChartWindowTest : public TStartedWindowTest {
 protected:
  QToolButton *Button() { return Window->findChild<QToolButton *>(QStringLiteral("ChartSpeedButton")); }
};

}  // namespace

TEST_F(ChartWindowTest, TheButtonSitsOnTheToolbarRightOfSaveAndPrint) {
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->parentWidget(), Window->findChild<QWidget *>(QStringLiteral("Panel1")));
  EXPECT_EQ(Button()->geometry(), QRect(112, 8, 23, 22));
  EXPECT_EQ(Button()->toolTip(), QStringLiteral("Chart"));
  EXPECT_EQ(Button()->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(Button()->icon().isNull());
}

TEST_F(ChartWindowTest, OpensOnTheReportsBenchmarkLinesAndFollowsTheReport) {
  Form.ReportRichEdit.Lines.Append(Line("StrComp_MW_IA32_1_b", 30, 30, 30));
  // A validation line has no figures and must add no row: the expected values below hold two bars
  // and a gap.
  Form.ReportRichEdit.Lines.Append("StrComp_MW_IA32_1_a\t0\tPassed");
  Form.ReportRichEdit.Lines.Append(Line("StrComp_Vol_IA32_8_a", 10, 20, 20));
  Window->Repaint();
  Button()->click();
  TChartWindow *Chart = Window->Chart().Window();
  ASSERT_NE(Chart, nullptr);
  EXPECT_TRUE(Chart->isVisible());
  EXPECT_EQ(Bench1Rows(Chart->Chart()), (std::vector<qreal>{10, 0, 30}));
  EXPECT_TRUE(Chart->Chart()->title().contains(QString::fromStdString(Form.TargetTag)));

  // A new benchmark line, shown as a run over all entries repaints.
  Form.ReportRichEdit.Lines.Append(Line("StrComp_MW_IA32_1_a", 5, 5, 5));
  Window->Repaint();
  // The new total of 15 moves its whole candidate, entries a and b, above the one with total 50.
  // The gap row stands between candidates, not between entries of one.
  EXPECT_EQ(Bench1Rows(Chart->Chart()), (std::vector<qreal>{5, 30, 0, 10}));

  // Closed, it shows the report as it is when it opens again.
  Chart->close();
  Form.ReportRichEdit.Lines.Clear();
  Window->Repaint();
  Button()->click();
  // Closing must only hide the window: the pointer taken before is used again here.
  EXPECT_EQ(Window->Chart().Window(), Chart);
  EXPECT_TRUE(Bench1Rows(Chart->Chart()).empty());
  // Its empty axis goes 0, 1: no ticks between that would read "0 0 0 1 1 1".
  const QList<QAbstractAxis *> Bottom = Chart->Chart()->axes(Qt::Horizontal);
  ASSERT_EQ(Bottom.size(), 1);
  const auto *Figures = qobject_cast<const QValueAxis *>(Bottom.front());
  ASSERT_NE(Figures, nullptr);
  EXPECT_EQ(Figures->max(), 1.0);
  EXPECT_EQ(Figures->tickCount(), 2);
}

TEST_F(ChartWindowTest, ARunDrawsEachNewLineOnTheScreenAtOnce) {
  Form.ReportRichEdit.Lines.Append(Line("StrComp_MW_IA32_1_b", 30, 30, 30));
  Window->Repaint();
  Button()->click();
  // Lets the first drawing finish, so that a later difference can come only from the new line.
  QApplication::processEvents();
  TChartWindow *Chart = Window->Chart().Window();
  ASSERT_NE(Chart, nullptr);
  // Takes the pixels from the screen instead of rendering the widget, since rendering would also
  // show changes that are not painted yet.
  const auto OnScreen = [Chart] { return Chart->screen()->grabWindow(Chart->winId()).toImage(); };
  const QImage Before = OnScreen();
  // As between two entries of a run: the handler repaints and does not
  // return to the event loop.
  Form.ReportRichEdit.Lines.Append(Line("StrComp_Vol_IA32_8_a", 10, 20, 20));
  Window->Repaint();
  const QImage Drawn = OnScreen();
  EXPECT_NE(Drawn, Before);
  // Delivers whatever is still pending. An unchanged picture afterwards shows that Repaint() left
  // nothing undone.
  QApplication::processEvents();
  EXPECT_EQ(OnScreen(), Drawn) << "what the event loop would draw later";
}

TEST_F(ChartWindowTest, TheSaveDialogOffersPngAndSvg) {
  Button()->click();
  QFileDialog Dialog;
  Window->Chart().Window()->ConfigureSaveDialog(Dialog);
  EXPECT_EQ(Dialog.nameFilters(), (QStringList{"PNG picture (*.png)", "SVG picture (*.svg)"}));
  // Where the report's Save opens: here the test program's folder, which is writable.
  namespace fs = std::filesystem;
  // Both sides are made canonical, so a symbolic link in one path does not make equal folders
  // differ.
  EXPECT_EQ(fs::canonical(Dialog.directory().absolutePath().toStdString()), fs::canonical(OwnExecutableFolder()));
  ASSERT_EQ(Dialog.selectedFiles().size(), 1);
  EXPECT_TRUE(Dialog.selectedFiles().first().endsWith(
      QString::fromStdString("/StrComp_2.7.0_Chart_" + Form.TargetTag + ".png")))
      << Dialog.selectedFiles().first().toStdString();
  // A name that already ends in .png or .svg, in either case, is kept even against the filter.
  // Otherwise the filter's extension is appended, not exchanged: chart.txt becomes chart.txt.svg.
  const struct {
    const char *Chosen, *Filter, *Saved;
  } Cases[] = {
      {"/a/chart", "SVG picture (*.svg)", "/a/chart.svg"},
      {"/a/chart", "PNG picture (*.png)", "/a/chart.png"},
      {"/a/chart.svg", "PNG picture (*.png)", "/a/chart.svg"},
      {"/a/chart.PNG", "SVG picture (*.svg)", "/a/chart.PNG"},
      {"/a/chart.txt", "SVG picture (*.svg)", "/a/chart.txt.svg"},
  };
  for (const auto &Case : Cases) EXPECT_EQ(ChartFileNameFor(Case.Chosen, Case.Filter), Case.Saved) << Case.Chosen;
}
