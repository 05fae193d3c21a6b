#pragma once
// The chart window: the benchmark chart of the lines in the report, kept
// up to date while it is open, saved as PNG or SVG through a save dialog.
// Beside the Save button, a box switches the figure axis between linear,
// logarithmic and relative to the fastest entry. The "Chart" picture button
// on the toolbar panel opens it.
//
//   TChartCommand Chart(Panel1, Form);          // the button at 112, 8
//   Chart.ReportChanged(Form.ReportRichEdit.Lines.All());  // after each sync
//
// The window redraws only when the report's benchmark lines changed, and
// at once, also in the middle of a run over all entries (between entries).

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"

class QChart;
class QChartView;
class QComboBox;
class QFileDialog;
class QScrollArea;
class QToolButton;
class TMainForm;

// The dialog's filters, description|pattern pairs: PNG first, then SVG.
extern const char *const ChartFileFilter;

// The chosen name, with the extension of the chosen filter added when the
// name has neither .png nor .svg.
std::string ChartFileNameFor(const std::string &Chosen, const std::string &ChosenFilter);

class TChartWindow : public QWidget {
 public:
  TChartWindow(QWidget *Parent, const TChartTitle &Title);

  // Shows the chart of these report lines, when they differ from those of
  // the last call.
  void Follow(const std::vector<std::string> &ReportLines);
  // Shows the chart of a results block of this kind ("ranking") until the
  // report's lines change.
  void ShowBlock(const std::vector<std::string> &BlockLines, const std::string &Kind);

  const TChartModel &Model() const { return Shown; }
  TChartAxis ChartAxis() const { return Axis; }
  // Redraws with this figure axis (the box follows).
  void SetAxis(TChartAxis Value);
  QChart *Chart() const;

  // Asks for a file in the save dialog and writes the picture to it;
  // errors go to OnError.
  void SaveWithDialog();
  // Sets the save dialog up: both filters, the folder, the proposed name.
  void ConfigureSaveDialog(QFileDialog &Dialog) const;
  std::function<void(const std::string &)> OnError;

 private:
  void Redraw();

  TChartTitle Title;
  std::string ReportKind;                   // the kind the report's lines are drawn as
  std::vector<std::string> ReportSeen;      // the report's chart lines at the last Follow
  std::vector<std::string> BenchmarkLines;  // the lines shown
  TChartModel Shown;
  QScrollArea *Scroll = nullptr;
  QChartView *View = nullptr;
  QComboBox *AxisBox = nullptr;
  TChartAxis Axis = TChartAxis::Linear;
};

// The toolbar button and the one chart window it opens.
class TChartCommand {
 public:
  TChartCommand(QWidget *Panel, TMainForm &Form);

  // Passes the report's lines on to the window, if it is open.
  void ReportChanged(const std::vector<std::string> &ReportLines);

  // Opens the window (or raises it) on the chart of a ranking block.
  void ShowRanking(const std::vector<std::string> &RankingLines);

  QToolButton *Button() const { return ChartButton; }
  // The window, once opened; null before.
  TChartWindow *Window() const { return ChartWindow; }
  void Open();

 private:
  TMainForm &Form;
  QWidget *Panel;
  QToolButton *ChartButton = nullptr;
  TChartWindow *ChartWindow = nullptr;
};
