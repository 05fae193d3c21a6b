/*
 * Shows the form's components as Qt widgets and carries the user's input back to the form.
 * BuildWidgets pairs components with widgets in Bindings, and Sync compares revisions and
 * refreshes the controls that changed. Clicks and picks go through Run, which counts nesting in
 * RunDepth, syncs before and after, and hands the handler to the form's Dispatch. During a run the
 * pulse calls Repaint, while a filter on the application drops input to this window apart from
 * Escape, Stop and the scroll bars. The constructor hangs these hooks on the form and the
 * destructor takes them off.
 */
#include "ui/window/MainWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <QTextOption>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/form/CandidateLoading.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/CandidateButton.h"
#include "ui/chart/ChartWindow.h"
#include "ui/toolbar/ProfileButton.h"
#include "ui/toolbar/DeepValidationButton.h"
#include "ui/toolbar/RankButton.h"
#include "ui/toolbar/StandingsButton.h"
#include "ui/window/KeyboardAccess.h"
#include "ui/text/Latin1Text.h"
#include "ui/toolbar/QuietStatusLabel.h"
#include "ui/toolbar/RunProgressLabel.h"
#include "ui/toolbar/StopButton.h"
#include "runs/commands/ReportCommands.h"
#include "ui/window/RadioListBox.h"
#include "ui/report/ReportPrinting.h"
#include "ui/report/SaveDialog.h"
#include "ui/report/SaveFolder.h"
#include "ui/window/WindowPlacement.h"

namespace {

// The controls the Tab key visits, in this order; every other control is
// skipped by it.
const char *const TabOrder[] = {
    "BenchmarkAllButton", "ValidateAllButton",      "BenchTestButton",        "BenchmarkButton",
    "ValidateButton",     "SpreadTestButton",       "BitBtn1",                "FunctionSelectionRadioGroup",
    "ClearButton",        "AlignFunctionName1Edit", "AlignFunctionName2Edit", "AlignMaxSpreadBenchPercentageEdit",
    "CleanResultsButton", "AlignCheckButton",       "AlignCheckEdit",
};

// Tooltips by component name; BuildWidgets looks each name up and sets no tooltip where there is
// no entry.
const std::map<std::string, const char *> &Hints() {
  static const std::map<std::string, const char *> Value = {
      {"AlignMaxSpreadBenchPercentageEdit",
       "Spread due to differences in code alignment inclusive measurement errors"},
      {"CleanResultsButton", "Removes multiple results from same function. Preserves the fastest result"},
  };
  return Value;
}

bool TakesTab(const std::string &Name) {
  for (const char *Entry : TabOrder)
    if (Name == Entry) return true;
  return false;
}

// Labels size themselves to their caption in the font actually used, from
// their designed top-left corner; they never get smaller than designed.
void FitLabel(QLabel *Label, const QSize &Designed) {
  const QFontMetricsF Metrics(Label->font());
  const QString Text = Label->text();
  // Slanted or wide last letters can reach past the advance width, so the larger of the two
  // counts: an advance of 45.2 and a right edge of 46.3 give 47 pixels after rounding up.
  const qreal Right = std::max(Metrics.horizontalAdvance(Text), Metrics.boundingRect(Text).right());
  const int Ink = static_cast<int>(std::ceil(Right));
  const int Line = static_cast<int>(std::ceil(Metrics.height()));
  const QMargins Margins = Label->contentsMargins();
  const QSize Needed(Ink + Margins.left() + Margins.right(), Line + Margins.top() + Margins.bottom());
  // Width and height grow separately: a needed size of 50 x 12 against a designed 46 x 13 gives 50
  // x 13, if the size hint is no larger.
  Label->resize(Needed.expandedTo(Label->sizeHint()).expandedTo(Designed));
}

// The cast makes the report answer with TReportPane's Revision; other components answer through
// TComponent.
std::uint64_t RevisionOf(TComponent *Control) {
  if (auto *Pane = dynamic_cast<TReportPane *>(Control)) return Pane->Revision();
  return Control->Revision();
}

// Sorts the input of a run for the window (TMainWindow::DropDuringRun).
class TRunInputFilter : public QObject {
 public:
  explicit TRunInputFilter(TMainWindow &Window) : Window(Window) {}

 protected:
  // Returning true ends the delivery of the event. Outside a run the first test fails and the
  // event goes on without being looked at.
  bool eventFilter(QObject *Watched, QEvent *Event) override {
    return Window.RunUnderWay() && Window.DropDuringRun(Watched, Event);
  }

 private:
  TMainWindow &Window;
};

}  // namespace

// Designed left, top, width and height in pixels, within the parent widget. BuildWidgets finds the
// entries by component name, and a component without one keeps the geometry Qt gives it. Of
// Panel1's entry it uses only the height, as the panel's width follows the client.
const std::vector<TControlPlace> &MainFormPlaces() {
  static const std::vector<TControlPlace> Places = {
      {"Panel1", 0, 0, 848, 41},
      {"SaveReportSpeedButton", 16, 8, 23, 22},
      {"PrintReportSpeedButton", 48, 8, 23, 22},
      {"Label1", 8, 56, 46, 13},
      {"ValidationEdit", 8, 72, 121, 21},
      {"ValidateButton", 32, 104, 75, 25},
      {"Label2", 8, 144, 54, 13},
      {"RuntimeEdit", 8, 160, 121, 21},
      {"BenchmarkButton", 32, 192, 75, 25},
      {"AlignCheckEdit", 8, 232, 121, 21},
      {"AlignCheckButton", 32, 264, 75, 25},
      {"J1Edit", 8, 336, 121, 21},
      {"J2Edit", 8, 360, 121, 21},
      {"FunctionSelectionRadioGroup", 136, 48, 161, 625},
      {"ReportRichEdit", 304, 56, 393, 569},
      {"ClearButton", 312, 632, 75, 25},
      {"ValidateAllButton", 440, 632, 97, 41},
      {"BenchmarkAllButton", 592, 632, 97, 41},
      {"Label3", 704, 56, 37, 13},
      {"SpreadBench1Edit", 704, 72, 121, 21},
      {"Label4", 704, 96, 37, 13},
      {"SpreadBench2Edit", 704, 112, 121, 21},
      {"Label5", 704, 136, 74, 13},
      {"MaxSpreadBenchPercentageEdit", 704, 152, 121, 21},
      {"Label6", 704, 176, 72, 13},
      {"FunctionNameEdit", 704, 192, 121, 21},
      {"SpreadTestButton", 728, 224, 75, 25},
      {"BenchTestButton", 728, 256, 75, 25},
      {"Label10", 704, 296, 37, 13},
      {"AlignSpreadBench1Edit", 704, 312, 121, 21},
      {"Label11", 704, 336, 37, 13},
      {"AlignSpreadBench2Edit", 704, 352, 121, 21},
      {"Label7", 704, 376, 97, 13},
      {"AlignMaxSpreadBenchPercentageEdit", 704, 392, 121, 21},
      {"Label8", 704, 416, 81, 13},
      {"AlignFunctionName1Edit", 704, 432, 121, 21},
      {"Label9", 704, 456, 81, 13},
      {"AlignFunctionName2Edit", 704, 472, 121, 21},
      {"CleanResultsButton", 728, 504, 75, 25},
      {"BitBtn1", 744, 648, 75, 25},
  };
  return Places;
}

// The order of the steps matters. BuildWidgets makes Panel1, which the toolbar buttons need as
// their parent, and SetTabOrder looks for the widgets it named. ChartCommand has to exist before
// the first Sync, because SyncReport calls it as soon as the report has lines.
TMainWindow::TMainWindow(TMainForm &MainForm) : QWidget(nullptr), Form(MainForm) {
  setObjectName(QStringLiteral("MainForm"));
  // Where the designed font is missing, prefer faces of about its width, so
  // the captions fit their designed sizes.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  QFont WindowFont(QStringLiteral("MS Sans Serif"));
  WindowFont.setPointSize(8);
  setFont(WindowFont);
  QPalette Colours = palette();
  // The window's ground takes the colour of the button faces, and the client area inherits it.
  Colours.setColor(QPalette::Window, Colours.color(QPalette::Button));
  setPalette(Colours);
  setAutoFillBackground(true);
  resize(MainFormClientWidth, MainFormClientHeight);
  // The designed client area, inside a scroll area that shows scroll bars
  // only where the screen is too small for it; otherwise the scroll area
  // has neither frame nor bars and the client fills the window.
  Scroller = new QScrollArea(this);
  Scroller->setObjectName(QStringLiteral("ClientScrollArea"));
  Scroller->setFrameShape(QFrame::NoFrame);
  Scroller->setFocusPolicy(Qt::NoFocus);
  // The scroll area stretches the client to its viewport but never below the minimum size set
  // further down; below that the scroll bars appear.
  Scroller->setWidgetResizable(true);
  Scroller->setGeometry(rect());
  Client = new QWidget;
  Client->setObjectName(QStringLiteral("ClientArea"));
  Client->setMinimumSize(MainFormClientWidth, MainFormClientHeight);
  Client->setAutoFillBackground(true);
  Scroller->setWidget(Client);
  // Resizes of the client arrive in eventFilter, which then fits the toolbar to the new width.
  Client->installEventFilter(this);
  BuildWidgets();
  // Panel1 is a child of the client and would scroll away with it, so each scroll step moves it
  // back into view.
  QObject::connect(Scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlacePanel(); });
  QObject::connect(Scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlacePanel(); });
  ChartCommand = std::make_unique<TChartCommand>(Panel1, Form);
  AddDeepValidationButton(Panel1, *this, Form);
  AddRankButton(Panel1, *this, Form, [this](const std::vector<std::string> &Lines) { ChartCommand->ShowRanking(Lines); });
  AddProfileButton(Panel1, *this, Form);
  AddStandingsButton(Panel1);
  StopButton = AddStopButton(Panel1, Form.Context.Progress);
  SetTabOrder();
  InstallKeyboardAccess(this, Panel1);
  Form.SetServices(this);
  // A run pulses between its calls: the window repaints and takes Stop.
  Form.Context.Progress.SetPulse([this] { Repaint(); });
  // On one CPU a benchmark's window thread sleeps until input comes: an
  // uncovered part is drawn at once, Escape heard at once.
  Form.Context.Progress.SetInputWait([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); },
                                     [Dispatcher = QAbstractEventDispatcher::instance()] { Dispatcher->wakeUp(); });
  // Input during a run is sorted before any widget sees it.
  RunInputFilter = std::make_unique<TRunInputFilter>(*this);
  // A filter on the application sees an event before filters on single widgets do, so during a run
  // a dropped mouse release does not reach eventFilter and starts no OnClick.
  QCoreApplication::instance()->installEventFilter(RunInputFilter.get());
  Sync();
}

// The pulse captures this window and the form holds a pointer to it, so both are cleared before
// the members go. The form is only referenced here and can outlive the window. The application
// object may already be gone, hence the test.
TMainWindow::~TMainWindow() {
  if (QCoreApplication *Application = QCoreApplication::instance())
    Application->removeEventFilter(RunInputFilter.get());
  Form.Context.Progress.SetPulse(nullptr);
  Form.Context.Progress.SetInputWait(nullptr, nullptr);
  Form.SetServices(nullptr);
}

// Chooses a widget by the component's type, then sets name, place, focus and tooltip for all of
// them in one shared tail. A component that matches no branch leaves Widget null and gets no
// binding, so Sync does not touch it.
void TMainWindow::BuildWidgets() {
  std::map<std::string, TControlPlace> Place;
  for (const TControlPlace &P : MainFormPlaces()) Place[P.Name] = P;

  Panel1 = new QFrame(Client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(0, 0, Client->width(), Place["Panel1"].Height);
  QuietStatusLabel = new TQuietStatusLabel(Panel1, Form.Context.Quiet);
  RunProgressLabel = new TRunProgressLabel(Panel1);

  for (TComponent *Control : Form.Components()) {
    const std::string &Name = Control->Name();
    QWidget *Widget = nullptr;
    if (auto *Button = dynamic_cast<TButton *>(Control)) {
      if (Name == "SaveReportSpeedButton" || Name == "PrintReportSpeedButton") {
        auto *Tool = new QToolButton(Panel1);
        Tool->setIcon(Name == "SaveReportSpeedButton" ? SavePicture() : PrintPicture());
        Tool->setAutoRaise(true);
        // NoFocus also keeps the tool button out of the focus rule at the end of the loop, which
        // would otherwise give it ClickFocus.
        Tool->setFocusPolicy(Qt::NoFocus);
        // The lambda keeps a plain pointer to the component, which therefore has to live as long
        // as the button can be clicked.
        QObject::connect(Tool, &QToolButton::clicked, this, [this, Button] { Run([Button] { Button->Click(); }); });
        Widget = Tool;
      } else {
        auto *Push = new QPushButton(Client);
        Push->setAutoDefault(false);
        if (Name == "BitBtn1") {
          // The standard close button: the platform closes the window.
          Push->setIcon(ClosePicture());
          // This goes past Run straight to closeEvent, which can still refuse to close.
          QObject::connect(Push, &QPushButton::clicked, this, [this] { close(); });
        } else {
          QObject::connect(Push, &QPushButton::clicked, this, [this, Button] { Run([Button] { Button->Click(); }); });
        }
        Widget = Push;
      }
    } else if (dynamic_cast<TLabel *>(Control) != nullptr) {
      auto *Label = new QLabel(Client);
      Label->setFocusPolicy(Qt::NoFocus);
      Widget = Label;
    } else if (auto *Edit = dynamic_cast<TEdit *>(Control)) {
      auto *Line = new QLineEdit(Client);
      Line->setReadOnly(Edit->ReadOnly());
      // Lets eventFilter see the mouse releases that it turns into the component's OnClick.
      Line->installEventFilter(this);
      Widget = Line;
    } else if (auto *Group = dynamic_cast<TRadioGroup *>(Control)) {
      auto *List = new TRadioListBox(Client);
      List->setTitle(Latin1(Group->Caption()));
      QStringList Items;
      for (const std::string &Item : Group->Items) Items.append(Latin1(Item));
      List->SetItems(Items);
      // The pick is written to the component first; the Sync at the end of Run then brings the
      // list into line if the component's revision has moved.
      List->OnPick = [this, Group](int Item) { Run([Group, Item] { Group->SetItemIndex(Item); }); };
      Widget = List;
    } else if (dynamic_cast<TReportPane *>(Control) != nullptr) {
      auto *Pane = new QPlainTextEdit(Client);
      Pane->setReadOnly(true);
      Pane->setLineWrapMode(QPlainTextEdit::NoWrap);
      Pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      Pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      Pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      QPalette Colours = Pane->palette();
      // Ground and text both come from the tooltip colours. Changing only one of them could leave
      // light text on a light ground in some themes.
      Colours.setColor(QPalette::Base, Colours.color(QPalette::ToolTipBase));
      Colours.setColor(QPalette::Text, Colours.color(QPalette::ToolTipText));
      Pane->setPalette(Colours);
      Widget = Pane;
    }
    if (Widget == nullptr) continue;
    Widget->setObjectName(QString::fromStdString(Name));
    const auto Where = Place.find(Name);
    QSize Designed;
    if (Where != Place.end()) {
      Designed = QSize(Where->second.Width, Where->second.Height);
      Widget->setGeometry(Where->second.Left, Where->second.Top, Where->second.Width, Where->second.Height);
    }
    // Labels and tool buttons stay without focus. Of the rest, names in TabOrder get StrongFocus,
    // which Tab can reach, and the others ClickFocus, which takes a mouse click.
    if (Widget->focusPolicy() != Qt::NoFocus) Widget->setFocusPolicy(TakesTab(Name) ? Qt::StrongFocus : Qt::ClickFocus);
    const auto Hint = Hints().find(Name);
    if (Hint != Hints().end()) Widget->setToolTip(QString::fromLatin1(Hint->second));
    // Fresh starts true so that the first Sync writes the control even if its revision equals the
    // 0 stored here. The designed size is kept as the lower limit for FitLabel.
    Bindings.push_back({Control, Widget, 0, true, Designed});
  }
  CreateLoadCandidateButton(Panel1, [this](const std::string &File) {
    Run([this, File] { LoadCandidateIntoList(Form, File); });
  });
}

// Links the widgets in pairs: for A, B and C it calls setTabOrder(A, B), then setTabOrder(B, C). A
// name without a widget is passed over and its neighbours are joined. It has to run after
// BuildWidgets, which sets the object names.
void TMainWindow::SetTabOrder() {
  QWidget *Previous = nullptr;
  for (const char *Name : TabOrder) {
    QWidget *Next = findChild<QWidget *>(QString::fromLatin1(Name));
    if (Next == nullptr) continue;
    if (Previous != nullptr) QWidget::setTabOrder(Previous, Next);
    Previous = Next;
  }
}

// The named colours follow the palette and so the user's theme. Other values hold red in bits 16
// to 23, green in 8 to 15 and blue in the lowest eight: 0xFF8000 gives 255, 128, 0.
QColor TMainWindow::Resolve(TColor Color) const {
  switch (Color) {
    case clInfoBk: return palette().color(QPalette::ToolTipBase);
    case clWindow: return palette().color(QPalette::Base);
    case clBtnFace: return palette().color(QPalette::Button);
    default: return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
  }
}

// Carries state from the form to the widgets, not back. As it runs at every pulse as well as
// around handlers, it writes only controls whose revision differs and leaves the others, with
// their cursor and selection, alone.
void TMainWindow::Sync() {
  if (QuietStatusLabel != nullptr) QuietStatusLabel->Sync(Form.Context.Quiet);
  if (RunProgressLabel != nullptr) RunProgressLabel->Sync(Form.Context.Progress);
  if (StopButton != nullptr && StopButton->isEnabled() != RunUnderWay()) StopButton->setEnabled(RunUnderWay());
  if (Form.Revision() != SyncedFormRevision) {
    SyncedFormRevision = Form.Revision();
    setWindowTitle(Latin1(Form.Caption()));
  }
  for (TBinding &Binding : Bindings) {
    const std::uint64_t Revision = RevisionOf(Binding.Control);
    if (Binding.Fresh || Revision != Binding.Synced) {
      Binding.Fresh = false;
      // The revision was read before the update and is stored before it, so a change made while
      // SyncControl runs still shows as a difference at the next Sync.
      Binding.Synced = Revision;
      SyncControl(Binding);
    }
    // The report is checked at every Sync, whatever its revision says; SyncReport compares the
    // lines itself and returns early when they are equal.
    if (auto *Pane = qobject_cast<QPlainTextEdit *>(Binding.Widget)) SyncReport(Pane);
  }
}

// Writes one component's state into its widget. The static casts rely on BuildWidgets having
// chosen the widget by the same component type. For the report pane only the visibility is set
// here, as its text belongs to SyncReport.
void TMainWindow::SyncControl(TBinding &Binding) {
  TComponent *Control = Binding.Control;
  QWidget *Widget = Binding.Widget;
  // Equal values mean disagreement: hidden is true while the component wants to be visible, or the
  // reverse. isHidden reads the widget's own flag, whereas isVisible would also be false while the
  // whole window is not shown.
  if (Widget->isHidden() == Control->Visible()) Widget->setVisible(Control->Visible());
  if (auto *Button = dynamic_cast<TButton *>(Control)) {
    if (auto *Push = qobject_cast<QAbstractButton *>(Widget)) Push->setText(Latin1(Button->Caption()));
  } else if (auto *Label = dynamic_cast<TLabel *>(Control)) {
    auto *Text = static_cast<QLabel *>(Widget);
    Text->setText(Latin1(Label->Caption()));
    FitLabel(Text, Binding.Designed);
  } else if (auto *Edit = dynamic_cast<TEdit *>(Control)) {
    auto *Line = static_cast<QLineEdit *>(Widget);
    const QString Text = Latin1(Edit->Text());
    // Setting an equal text again would lose the cursor and the selection in the box, so it is
    // compared first.
    if (Line->text() != Text) {
      Line->setText(Text);
      // From its start: a name longer than the box keeps its beginning in view.
      Line->setCursorPosition(0);
    }
    QPalette Colours = Line->palette();
    Colours.setColor(QPalette::Base, Resolve(Edit->Color()));
    // The text colour goes with its ground: the normal text colour on clWindow, the tooltip's text
    // colour on other grounds.
    Colours.setColor(QPalette::Text, palette().color(Edit->Color() == clWindow ? QPalette::Text : QPalette::ToolTipText));
    Line->setPalette(Colours);
    if (Edit->AllSelected()) Line->selectAll();
  } else if (auto *Group = dynamic_cast<TRadioGroup *>(Control)) {
    auto *List = static_cast<TRadioListBox *>(Widget);
    QStringList Items;
    for (const std::string &Item : Group->Items) Items.append(Latin1(Item));
    // The items are replaced only when they differ, and before the index is set, since the index
    // counts in the new list.
    if (List->Items() != Items) List->SetItems(Items);
    List->SetItemIndex(Group->ItemIndex());
  }
}

// ShownLines holds what the pane received last, and everything here is decided against that copy.
// The tab stops come first, so that new text is laid out with them.
void TMainWindow::SyncReport(QPlainTextEdit *Pane) {
  if (Form.ReportRichEdit.TabStops != ShownTabStops) {
    ShownTabStops = Form.ReportRichEdit.TabStops;
    QTextOption Option = Pane->document()->defaultTextOption();
    QList<QTextOption::Tab> Tabs;
    // Stops are in points, 72 to the inch: at 96 dots per inch a stop of 54 becomes 54 * 96 / 72 =
    // 72 pixels.
    const qreal PixelsPerPoint = Pane->logicalDpiX() / 72.0;
    for (int Stop : ShownTabStops) Tabs.append(QTextOption::Tab(Stop * PixelsPerPoint, QTextOption::LeftTab));
    Option.setTabs(Tabs);
    Pane->document()->setDefaultTextOption(Option);
  }
  const std::vector<std::string> &Lines = Form.ReportRichEdit.Lines.All();
  if (Lines == ShownLines) return;
  // Appending is right only if the shown lines are an unchanged beginning of the new ones: with A,
  // B shown and A, B, C new, only C is added. An edited, shortened or so far empty report is set
  // as a whole.
  const bool Appended = Lines.size() > ShownLines.size() && !ShownLines.empty() &&
                        std::equal(ShownLines.begin(), ShownLines.end(), Lines.begin());
  if (Appended) {
    for (size_t I = ShownLines.size(); I < Lines.size(); ++I) Pane->appendPlainText(Latin1(Lines[I]));
  } else {
    QString Text;
    for (size_t I = 0; I < Lines.size(); ++I) {
      if (I > 0) Text += QLatin1Char('\n');
      Text += Latin1(Lines[I]);
    }
    // setPlainText puts the view back to the top, so the old position is restored; the scroll bar
    // limits it if the new text is shorter.
    const int Scroll = Pane->verticalScrollBar()->value();
    Pane->setPlainText(Text);
    Pane->verticalScrollBar()->setValue(Scroll);
  }
  ShownLines = Lines;
  // Reached only when the lines changed, and with all of them, not just the added ones. ShownLines
  // is already up to date, so a Sync that happens during this call finds nothing new.
  ChartCommand->ReportChanged(Lines);
}

// The way from user input to the form's handlers. It can be entered again from within a handler;
// RunDepth is then 2, and only the outermost call clears the stop request and drops the late
// input.
void TMainWindow::Run(const std::function<void()> &Handler) {
  // A new command: a stop asked for before it is not for it.
  if (RunDepth == 0) Form.Context.Progress.ClearStop();
  ++RunDepth;
  Sync();
  Form.Dispatch(Handler);
  // Input that came while the handler ran is dropped now, not acted on
  // after it.
  if (RunDepth == 1) QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Lowered only after the queue has been emptied, because the filter drops input only while a run
  // is under way. The Sync that follows then shows the window as it is without this run.
  --RunDepth;
  Sync();
}

// Sync comes first so that the paint shows the newest report lines and progress text. A hidden
// window is not painted, but its events are still handled.
void TMainWindow::Repaint() {
  Sync();
  // Paints at once.
  if (isVisible()) repaint();
  // Lets every window draw what it owes (the chart window's new bars, parts
  // just uncovered) and sorts the input that came meanwhile: Stop, Escape,
  // scrolling and other windows act at once, the rest is dropped
  // (DropDuringRun).
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Returns at once; the event reaches event() when the queue is next processed. The queue takes
// ownership of the new event. Message is used directly as a Qt event type.
void TMainWindow::PostMessage(unsigned Message) {
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(Message)));
}

void TMainWindow::ProcessMessages() {
  Sync();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The place is worked out before the first showing only, so later calls keep the size and position
// the user gave the window.
void TMainWindow::Show() {
  Sync();
  if (!Placed) {
    Placed = true;
    PlaceOnScreen();
  }
  show();
}

void TMainWindow::SetEnabled(bool Enabled) { setEnabled(Enabled); }

// close() calls closeEvent before it returns, so the flag covers just this request. With it set,
// closeEvent neither stops a run nor asks about an unsaved report; afterwards the user's own
// closing meets both tests again.
void TMainWindow::Close() {
  CloseAsked = true;
  close();
  CloseAsked = false;
}

void TMainWindow::CopyToClipboard(const std::string &Text) {
  if (QClipboard *Clipboard = QGuiApplication::clipboard()) Clipboard->setText(Latin1(Text));
}

// Where nobody can answer, the result is yes, so that a run without a screen does not wait for
// ever at a box. No is the default button, so a hasty Enter declines.
bool TMainWindow::Confirm(const std::string &Question) {
  if (!CanAskUser()) return true;
  Sync();
  return QMessageBox::question(this, QCoreApplication::applicationName(), QString::fromLocal8Bit(Question.c_str()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The offscreen and minimal platforms show no windows, so a modal box there would never be
// answered.
bool TMainWindow::CanAskUser() const {
  const QString Platform = QGuiApplication::platformName();
  return Platform != QLatin1String("offscreen") && Platform != QLatin1String("minimal");
}

// The message is stored and written to stderr before a box opens, so it is there even when no box
// can be shown, and already while one waits.
void TMainWindow::ShowError(const std::string &Message) {
  ShownError = Message;
  std::fprintf(stderr, "strcomp-bench: %s\n", Message.c_str());
  std::fflush(stderr);
  if (!CanAskUser()) return;
  Sync();
  QMessageBox::critical(this, QCoreApplication::applicationName(), QString::fromLocal8Bit(Message.c_str()));
}

// exit() ends only an event loop that is running; RequestedExit keeps the code for the case that
// none has started yet.
void TMainWindow::Terminate(int ExitCode) {
  RequestedExit = ExitCode;
  QCoreApplication::exit(ExitCode);
}

bool TMainWindow::ExecuteSaveDialog(const std::string &Filter, const std::string &InitialDir,
                                    const std::string &FileName, std::string &Chosen) {
  return RunSaveDialog(this, Filter, SaveFolderFor(InitialDir), FileName, Chosen);
}

void TMainWindow::Print(const std::string &Title, const std::vector<std::string> &Lines,
                        const std::vector<int> &TabStopsPt) {
  PrintReportOnDefaultPrinter(Latin1(Title), Lines, TabStopsPt, font());
}

// Receives what PostMessage queued. The batch run goes through Run as a click does, so it gets the
// same syncing, stop handling and sorting of input.
bool TMainWindow::event(QEvent *Event) {
  if (Event->type() == static_cast<QEvent::Type>(BatchRunEventType)) {
    // Posted during a run (FormCreate posts it), it waits for the run to end.
    if (RunUnderWay())
      PostMessage(BatchRunMessage);
    else
      Run([this] { Form.BatchRunMessageHandler(); });
    return true;
  }
  return QWidget::event(Event);
}

// True swallows the event, false lets it go on. The tests narrow down in steps: events that are
// not input pass, then those for other windows, then keys are settled, and last the mouse and the
// remaining input.
bool TMainWindow::DropDuringRun(QObject *Watched, QEvent *Event) {
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
      break;
    default:
      // Wheels scroll; painting, timers, hovering and the rest go on.
      return false;
  }
  // The window's own widgets only; the chart window, a dialog or a menu
  // act at once. Events to the platform window reach a widget next.
  auto *Widget = qobject_cast<QWidget *>(Watched);
  if (Widget == nullptr || Widget->window() != this) return false;
  if (Event->type() == QEvent::ShortcutOverride) {
    // Taken here, so that no shortcut of the window fires; Escape asks
    // the run to stop when its key press comes.
    Event->accept();
    return true;
  }
  if (Event->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Escape) {
      Form.Context.Progress.RequestStop();
      Sync();
    }
    // Key presses end here whichever widget has the focus, so Space or Enter presses no button
    // during a run, not even Stop when it has the focus.
    return true;
  }
  // Stop, and the scroll bars of the report and of the client area.
  if (Widget == StopButton || qobject_cast<QScrollBar *>(Widget) != nullptr) return false;
  return true;
}

bool TMainWindow::eventFilter(QObject *Watched, QEvent *Event) {
  // Only the toolbar panel follows the client's width, which is the
  // window's where the window is at least as wide as designed.
  if (Watched == Client && Event->type() == QEvent::Resize) PlacePanel();
  // Run is called inside the filter, so the OnClick handler has finished before the line edit
  // itself gets the release. Edits without an OnClick are left alone.
  if (Event->type() == QEvent::MouseButtonRelease) {
    for (TBinding &Binding : Bindings)
      if (Binding.Widget == Watched)
        if (auto *Edit = dynamic_cast<TEdit *>(Binding.Control); Edit != nullptr && Edit->OnClick)
          Run([Edit] { Edit->OnClick(Edit); });
  }
  return QWidget::eventFilter(Watched, Event);
}

// A run is tested first, so the question about unsaved lines does not come up while the run may
// still add some.
void TMainWindow::closeEvent(QCloseEvent *Event) {
  if (RunUnderWay() && !CloseAsked) {
    // Closing the window from its frame during a run stops the run; the
    // window stays, with what the run made.
    Event->ignore();
    Form.Context.Progress.RequestStop();
    return;
  }
  // The question is asked only if the close did not come from Close() and the report is unsaved;
  // an answer of No keeps the window open.
  if (!CloseAsked && Form.ReportUnsaved() && !Confirm(UnsavedReportCloseQuestion)) {
    Event->ignore();
    return;
  }
  QWidget::closeEvent(Event);
}

void TMainWindow::PlacePanel() {
  // The client's event filter is installed before BuildWidgets makes Panel1, so a resize can
  // arrive while there is no panel yet.
  if (Panel1 == nullptr || Scroller == nullptr) return;
  // At the top of what shows of the client, as wide as that: where the
  // client scrolls, the toolbar stays in view above the controls.
  const int Left = Scroller->horizontalScrollBar()->value();
  const int Top = Scroller->verticalScrollBar()->value();
  // With a client 848 wide, a viewport of 600 and a scroll offset of 100, this is min(748, 600) =
  // 600. The inner maximum keeps the panel at least 1 wide when the viewport has no width, and the
  // outer minimum keeps it from reaching past the client.
  const int Width = std::min(Client->width() - Left, std::max(Scroller->viewport()->width(), 1));
  Panel1->setGeometry(Left, Top, Width, Panel1->height());
  Panel1->raise();
}

// No layout holds the scroll area, so its size is set here. It then resizes the client, whose
// event reaches eventFilter and from there PlacePanel.
void TMainWindow::resizeEvent(QResizeEvent *Event) {
  QWidget::resizeEvent(Event);
  if (Scroller != nullptr) Scroller->setGeometry(rect());
}

void TMainWindow::PlaceOnScreen() {
  QScreen *Screen = QGuiApplication::primaryScreen();
  if (Screen == nullptr) return;
  // The frame is known once the window exists on the platform. A window
  // manager that adds its frame only when the window is mapped keeps that
  // frame on the screen itself.
  create();
  // Without a platform window the margins are zero, and the place is worked out as if there were
  // no frame.
  const QMargins Frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const int ScrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Scroller);
  const TWindowPlace Place =
      PlaceWindow(QSize(MainFormClientWidth, MainFormClientHeight), Frame, Screen->availableGeometry(), ScrollBar);
  resize(Place.Client);
  // For a top-level window move() sets the corner of the frame while resize() sets the area inside
  // it, so the two values fit without correction.
  move(Place.FrameTopLeft);
}
