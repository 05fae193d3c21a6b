/*
 * Shows the report's benchmark lines as a chart in a window of its own and saves that chart as a
 * picture. The toolbar button opens the window, which filters the report's lines, builds a model
 * from them and draws it; report changes take the same path while the window is visible. A ranking
 * block can take the report's place until the report's own chart lines change. Each change of
 * lines or axis ends in a full redraw, and saving uses the model and axis last drawn.
 */
#include "ui/chart/ChartWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "app/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "platform/OwnExecutable.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/chart/ChartPicture.h"
#include "ui/report/SaveDialog.h"
#include "ui/report/SaveFolder.h"

// ChartFileNameFor looks for "*.svg" in the chosen filter, so that pattern must stay in the SVG
// entry.
const char *const ChartFileFilter = "PNG picture|*.png|SVG picture|*.svg";

namespace {

// The toolbar place of the button, right of Save (16) and Print (48).
constexpr int ButtonLeft = 112, ButtonTop = 8, ButtonWidth = 23, ButtonHeight = 22;

std::vector<std::string> BenchmarkLinesOf(const std::vector<std::string> &Lines) {
  std::vector<std::string> Found;
  for (const std::string &Line : Lines)
    if (ParseBenchmarkLine(Line) || ParseRankingLine(Line)) Found.push_back(Line);
  return Found;
}

}  // namespace

// A name that already has a picture extension wins over the filter: "run.svg" stays an SVG under
// the PNG filter. Otherwise the extension is appended, not exchanged: "run.txt" becomes
// "run.txt.png", and an empty filter also gives PNG.
std::string ChartFileNameFor(const std::string &Chosen, const std::string &ChosenFilter) {
  if (PictureFormatOf(Chosen)) return Chosen;
  return Chosen + (ChosenFilter.find("*.svg") != std::string::npos ? ".svg" : ".png");
}

TChartWindow::TChartWindow(QWidget *Parent, const TChartTitle &ChartTitle)
    : QWidget(Parent, Qt::Window), Title(ChartTitle), ReportKind(ChartTitle.Kind) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(QStringLiteral("StrComp Chart"));
  View = new QChartView;
  View->setRenderHint(QPainter::Antialiasing);
  Scroll = new QScrollArea;
  Scroll->setWidgetResizable(true);
  Scroll->setWidget(View);
  auto *Save = new QPushButton(QStringLiteral("Save..."));
  Save->setObjectName(QStringLiteral("ChartSaveButton"));
  QObject::connect(Save, &QPushButton::clicked, this, [this] { SaveWithDialog(); });
  // The figure axis: linear, logarithmic or relative to the fastest entry.
  AxisBox = new QComboBox;
  AxisBox->setObjectName(QStringLiteral("ChartAxisBox"));
  AxisBox->addItems({QStringLiteral("Linear axis"), QStringLiteral("Logarithmic axis"),
                     QStringLiteral("Relative to the fastest")});
  AxisBox->setToolTip(QStringLiteral("How the figure axis shows the totals"));
  // Connected after the entries are added, since adding the first one moves the index from -1 to 0
  // and would call the handler before the window is built.
  QObject::connect(AxisBox, &QComboBox::currentIndexChanged, this, [this](int Index) {
    SetAxis(Index == 1 ? TChartAxis::Logarithmic : Index == 2 ? TChartAxis::Relative : TChartAxis::Linear);
  });
  auto *Buttons = new QHBoxLayout;
  Buttons->addWidget(Save);
  Buttons->addWidget(AxisBox);
  Buttons->addStretch();
  auto *Layout = new QVBoxLayout(this);
  Layout->addLayout(Buttons);
  Layout->addWidget(Scroll);
  resize(1000, 760);
  Redraw();
}

QChart *TChartWindow::Chart() const { return View->chart(); }

// Compares with the report lines last seen, not with the lines on show, so a ranking from
// ShowBlock survives calls that bring no new chart lines. When they do differ, the report's kind
// returns to the title with them.
void TChartWindow::Follow(const std::vector<std::string> &ReportLines) {
  std::vector<std::string> Lines = BenchmarkLinesOf(ReportLines);
  if (Lines == ReportSeen) return;
  ReportSeen = Lines;
  BenchmarkLines = std::move(Lines);
  Title.Kind = ReportKind;
  Redraw();
}

void TChartWindow::ShowBlock(const std::vector<std::string> &BlockLines, const std::string &Kind) {
  BenchmarkLines = BenchmarkLinesOf(BlockLines);
  Title.Kind = Kind;
  Redraw();
}

void TChartWindow::SetAxis(TChartAxis Value) {
  if (Value == Axis) return;
  Axis = Value;
  const int Index = Axis == TChartAxis::Logarithmic ? 1 : Axis == TChartAxis::Relative ? 2 : 0;
  // Axis is already set here, so the handler this triggers calls SetAxis with an equal value and
  // returns at once: one redraw, not two.
  if (AxisBox->currentIndex() != Index) AxisBox->setCurrentIndex(Index);
  Redraw();
}

void TChartWindow::Redraw() {
  Shown = BuildChartModel(BenchmarkLines, Title);
  QChart *Old = View->chart();
  View->setChart(BuildChart(Shown, Axis));
  // The view gives up the old chart without deleting it.
  delete Old;
  // Keeps rows at their designed height and lets the scroll area scroll: two candidates of three
  // copies make 7 rows with the gap, so 200 + 7 * 16 = 312 pixels.
  View->setMinimumHeight(ChartPictureSize(Shown).height());
  // Drawn now: during a run over all entries the event loop does not run
  // until the run ends.
  LayOutChart(View->chart());
  if (isVisible()) repaint();
}

void TChartWindow::ConfigureSaveDialog(QFileDialog &Dialog) const {
  const std::string Name = "StrComp_" + ProgramVersion() + "_Chart" +
                           (Title.Target.empty() ? std::string() : "_" + Title.Target) + ".png";
  // Where the report's Save opens.
  ::ConfigureSaveDialog(Dialog, ChartFileFilter, SaveFolderFor(OwnExecutableFolder()), Name);
}

void TChartWindow::SaveWithDialog() {
  QFileDialog Dialog(this);
  ConfigureSaveDialog(Dialog);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return;
  const std::string Chosen = QFile::encodeName(Dialog.selectedFiles().first()).toStdString();
  try {
    // Shown and Axis are read after the dialog closes, so the picture matches the chart drawn by
    // then.
    SaveChartPicture(Shown, ChartFileNameFor(Chosen, Dialog.selectedNameFilter().toStdString()), Axis);
  } catch (const std::exception &Error) {
    if (OnError) OnError(Error.what());
  }
}

TChartCommand::TChartCommand(QWidget *ToolbarPanel, TMainForm &MainForm) : Form(MainForm), Panel(ToolbarPanel) {
  ChartButton = new QToolButton(Panel);
  ChartButton->setObjectName(QStringLiteral("ChartSpeedButton"));
  ChartButton->setIcon(ChartPicture());
  ChartButton->setAutoRaise(true);
  ChartButton->setFocusPolicy(Qt::NoFocus);
  ChartButton->setToolTip(QStringLiteral("Chart"));
  ChartButton->setGeometry(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
  QObject::connect(ChartButton, &QToolButton::clicked, ChartButton, [this] { Open(); });
}

void TChartCommand::Open() {
  if (ChartWindow == nullptr) {
    // The processor description measures the clock once; later calls are quick.
    const TChartTitle Title{Form.TargetTag, CPUDescription(), ""};
    ChartWindow = new TChartWindow(Panel->window(), Title);
    ChartWindow->OnError = [this](const std::string &Message) { Form.Platform().ShowError(Message); };
  }
  // Catches up with changes that ReportChanged skipped while the window was hidden.
  ChartWindow->Follow(Form.ReportRichEdit.Lines.All());
  ChartWindow->show();
  ChartWindow->raise();
  ChartWindow->activateWindow();
}

// Open comes first: it creates the window if needed, and its Follow could otherwise replace the
// ranking with the report's lines.
void TChartCommand::ShowRanking(const std::vector<std::string> &RankingLines) {
  Open();
  ChartWindow->ShowBlock(RankingLines, "ranking");
}

void TChartCommand::ReportChanged(const std::vector<std::string> &ReportLines) {
  if (ChartWindow != nullptr && ChartWindow->isVisible()) ChartWindow->Follow(ReportLines);
}
