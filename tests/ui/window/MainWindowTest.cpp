/*
 * Drives the main window through its widgets and checks that the form behind it and the Qt side
 * agree. The fixture fills the form with placeholder text, starts it up as the program does and
 * shows it, so each test begins with empty boxes and entry 0 selected. Tests then act on either
 * side, by Qt events and clicks or by changing the form, and read the other side. A change made
 * directly on the form needs Repaint or a handler run before the widgets show it. Layout checks
 * use exact pixels and the fonts' own measurements.
 */
#include "ui/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "harness/measure/QuietStatus.h"
#include "runs/cli/ProgramOptions.h"
#include "tests/support/ProgramFolder.h"
#include "tests/ui/QtTestApplication.h"
#include "ui/window/RadioListBox.h"
#include "ui/toolbar/RankButton.h"

namespace {

// The boxes expected to be read-only and to have the info tip colour. They are twelve of the
// form's fourteen; J1Edit and J2Edit, which stay hidden, are not among them.
const char *const ReadOnlyBoxes[] = {
    "ValidationEdit",        "RuntimeEdit",           "AlignCheckEdit",
    "SpreadBench1Edit",      "SpreadBench2Edit",      "MaxSpreadBenchPercentageEdit",
    "FunctionNameEdit",      "AlignSpreadBench1Edit", "AlignSpreadBench2Edit",
    "AlignMaxSpreadBenchPercentageEdit", "AlignFunctionName1Edit", "AlignFunctionName2Edit",
};

// The bounds of the pixels of Area that are visibly inked: a quarter of the
// way or more from Background to Ink (thin strokes such as underscores are
// drawn in grey by anti-aliasing); empty where there are none.
QRect DarkPixels(const QImage &Image, const QRect &Area, QColor Background, QColor Ink) {
  // With white paper (255) and black ink (0) the threshold is 255 - 255 / 4 = 192, and pixels
  // darker than that count. The comparison goes one way only, so the ink has to be darker than the
  // background.
  const int Threshold = qGray(Background.rgb()) - (qGray(Background.rgb()) - qGray(Ink.rgb())) / 4;
  // Uniting an empty rectangle with a pixel gives just that pixel, so the bounds need no first
  // case and stay empty when nothing is inked.
  QRect Bounds;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    for (int X = Area.left(); X <= Area.right(); ++X)
      if (qGray(Image.pixel(X, Y)) < Threshold) Bounds |= QRect(X, Y, 1, 1);
  return Bounds;
}

// Asks the widget for its text by its kind, as Qt has no common call for it. Other kinds, and a
// null pointer, give an empty string.
QString TextOf(QWidget *Widget) {
  if (auto *Button = qobject_cast<QAbstractButton *>(Widget)) return Button->text();
  if (auto *Label = qobject_cast<QLabel *>(Widget)) return Label->text();
  if (auto *Line = qobject_cast<QLineEdit *>(Widget)) return Line->text();
  if (auto *Group = qobject_cast<QGroupBox *>(Widget)) return Group->title();
  if (auto *Pane = qobject_cast<QPlainTextEdit *>(Widget)) return Pane->toPlainText();
  return QString();
}

// Builds and starts the window step by step instead of using a ready started one, because it has
// to put text into the form before start-up runs.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made.
    TestApplication();
    Window = std::make_unique<TMainWindow>(Form);
    Form.WireEvents();
    // Something in every box, so start-up has to empty them.
    for (TComponent *Control : Form.Components())
      if (auto *Edit = dynamic_cast<TEdit *>(Control)) Edit->SetText("x");
    Form.ReportRichEdit.Lines.Append("placeholder");
    // Carries the placeholders into the widgets too, so their emptiness later is the work of
    // start-up and not their first state.
    Window->Sync();
    // Start-up goes through the window's Run, so an error in it is kept in LastError, which the
    // first test reads, instead of ending the test here.
    Window->Run([this] { Form.FormCreate(nullptr); });
    Window->Show();
    QApplication::processEvents();
  }
  // Finds a widget by the name of its form control and by type T; a widget of another type counts
  // as not found. The check is an EXPECT because ASSERT works only in functions returning void, so
  // null can be returned and a caller that goes on must check for it.
  template <class T = QWidget>
  T *Widget(const char *Name) {
    T *Found = Window->findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(Found, nullptr) << Name;
    return Found;
  }
  // The form is declared before the window that refers to it, so it is destroyed after it.
  TMainForm Form;
  std::unique_ptr<TMainWindow> Window;
};

}  // namespace

// Each box is checked twice, in the form and in its widget, since either could keep the
// placeholder alone.
TEST_F(MainWindowTest, AfterStartUpEveryBoxAndThePaneAreEmptyAndEntryZeroIsSelected) {
  EXPECT_TRUE(Window->LastError().empty()) << Window->LastError();
  int Boxes = 0;
  for (TComponent *Control : Form.Components())
    if (auto *Edit = dynamic_cast<TEdit *>(Control)) {
      ++Boxes;
      EXPECT_EQ(Edit->Text(), "") << Edit->Name();
      EXPECT_EQ(Widget<QLineEdit>(Edit->Name().c_str())->text(), "") << Edit->Name();
    }
  // Without this count the loop would also pass if it found no box at all.
  EXPECT_EQ(Boxes, 14);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Widget<QPlainTextEdit>("ReportRichEdit")->toPlainText(), "");
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 0);
  EXPECT_EQ(Widget<TRadioListBox>("FunctionSelectionRadioGroup")->ItemIndex(), 0);
  EXPECT_EQ(Form.ReportRichEdit.TabStops, (std::vector<int>{100, 120, 150, 180, 220}));
  // The whole name has to match; the free part in the middle stands for what differs from one
  // build or machine to another.
  EXPECT_TRUE(std::regex_match(Form.ValidationFileName, std::regex("StrComp_2\\.7\\.0_Validation_.+\\.txt")));
  EXPECT_TRUE(std::regex_match(Form.BenchmarkFileName, std::regex("StrComp_2\\.7\\.0_Benchmark_.+\\.txt")));
  EXPECT_TRUE(std::regex_match(Form.ResultsFileName, std::regex("StrComp_2\\.7\\.0_Results_.+\\.txt")));
}

TEST_F(MainWindowTest, CaptionNamesCompilerSettingsTargetAndInstructionSets) {
  const std::string Caption = Window->windowTitle().toStdString();
  // The first parentheses hold a part without blanks, then " with " and the settings; the second
  // hold one word, " : " and a list. The pattern must cover the whole caption, so text added at
  // the end fails too.
  EXPECT_TRUE(std::regex_match(
      Caption, std::regex("StrComp Benchmark & Validation Tool for Tarvik Version 2\\.7\\.0   "
                          "\\([^ ()]+ with [^()]+\\) \\([A-Za-z0-9_]+ : [^()]+\\)")))
      << Caption;
}

// Every control of the form is the widget of its name, shown as the control
// is and with its caption; no two shown controls of a panel overlap.
TEST_F(MainWindowTest, EveryControlIsShownWithItsCaptionAndCoversNoOther) {
  std::vector<QWidget *> Shown;
  for (TComponent *Control : Form.Components()) {
    const std::string &Name = Control->Name();
    QWidget *W = Widget(Name.c_str());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->isVisible(), Control->Visible()) << Name;
    // Stays empty for controls without a caption. The comparison below then demands that boxes and
    // pane show no text, which holds right after start-up.
    std::string Caption;
    if (auto *Button = dynamic_cast<TButton *>(Control)) Caption = Button->Caption();
    if (auto *Label = dynamic_cast<TLabel *>(Control)) Caption = Label->Caption();
    if (auto *Group = dynamic_cast<TRadioGroup *>(Control)) Caption = Group->Caption();
    EXPECT_EQ(TextOf(W), QString::fromLatin1(Caption.c_str())) << Name;
    if (W->isVisible()) Shown.push_back(W);
  }
  for (QWidget *A : Shown)
    for (QWidget *B : Shown)
      if (A != B && A->parentWidget() == B->parentWidget()) {
        EXPECT_FALSE(A->geometry().intersects(B->geometry()))
            << A->objectName().toStdString() << " covers " << B->objectName().toStdString();
      }
  EXPECT_EQ(Window->size(), QSize(848, 691));
  EXPECT_EQ(Widget("SaveReportSpeedButton")->parentWidget(), Widget("Panel1"));
  EXPECT_EQ(Widget("PrintReportSpeedButton")->parentWidget(), Widget("Panel1"));
  EXPECT_EQ(Widget<TRadioListBox>("FunctionSelectionRadioGroup")->title(), "Function Selection");
  // The toolbar's own picture buttons stand on the panel too.
  for (const char *Name : {"ProfileSpeedButton", "StandingsSpeedButton", "StopSpeedButton"}) {
    ASSERT_NE(Widget(Name), nullptr) << Name;
    EXPECT_TRUE(Widget(Name)->isVisible()) << Name;
    EXPECT_EQ(Widget(Name)->parentWidget(), Widget("Panel1")) << Name;
  }
  // The README's picture, when asked for: WINDOW_SCREENSHOT=docs/window.png.
  if (const char *Picture = std::getenv("WINDOW_SCREENSHOT")) {
    EXPECT_TRUE(Window->grab().save(QString::fromLocal8Bit(Picture)));
  }
}

TEST_F(MainWindowTest, HiddenBoxesStayHiddenWhateverTheyHold) {
  Form.J1Edit.SetText("12345");
  Form.J2Edit.SetText("67890");
  // The repaint passes the new texts to the widgets; a box shown because it holds something would
  // appear here.
  Window->Repaint();
  EXPECT_FALSE(Widget("J1Edit")->isVisible());
  EXPECT_FALSE(Widget("J2Edit")->isVisible());
  EXPECT_EQ(Widget("J1Edit")->geometry(), QRect(8, 336, 121, 21));
  EXPECT_EQ(Widget("J2Edit")->geometry(), QRect(8, 360, 121, 21));
}

// Remembers where every control of the form stands, enlarges the window and expects the same
// places again. Only the panel follows the width, from 848 to 1100, and its height stays 41.
TEST_F(MainWindowTest, ResizingWidensOnlyThePanel) {
  std::map<std::string, QRect> Places;
  for (TComponent *Control : Form.Components()) Places[Control->Name()] = Widget(Control->Name().c_str())->geometry();
  Window->resize(1100, 800);
  QApplication::processEvents();
  EXPECT_EQ(Widget("Panel1")->geometry(), QRect(0, 0, 1100, 41));
  for (const auto &[Name, Place] : Places) EXPECT_EQ(Widget(Name.c_str())->geometry(), Place) << Name;
}

TEST_F(MainWindowTest, EveryLabelShowsItsWholeCaptionAndCoversNoOtherControl) {
  QWidget *Client = Widget("ClientArea");
  // Direct children only: the labels on the toolbar panel are left out and would change the count
  // of 11.
  const QList<QLabel *> Labels = Client->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(Labels.size(), 11);
  for (QLabel *Label : Labels) {
    const std::string Name = Label->objectName().toStdString();
    const QFontMetricsF Metrics(Label->font());
    // Two widths are checked because the ink of the last letter can reach beyond the text's
    // advance, and either one too wide would cut the caption off.
    EXPECT_LE(Metrics.horizontalAdvance(Label->text()), Label->contentsRect().width()) << Name;
    EXPECT_LE(Metrics.boundingRect(Label->text()).right(), Label->contentsRect().width()) << Name;
    EXPECT_LE(Metrics.height(), Label->contentsRect().height()) << Name;
    for (QWidget *Other : Client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      // Hidden boxes may lie under a label without being seen, so they do not count.
      if (Other == Label || !Other->isVisible()) continue;
      EXPECT_FALSE(Label->geometry().intersects(Other->geometry()))
          << Name << " covers " << Other->objectName().toStdString();
    }
  }
}

// Draws the list once for each entry and looks at the pixels, since font measurements alone do not
// show whether a row's ink is cut off or runs into the next row.
TEST_F(MainWindowTest, EveryEntryIsInkedInsideItsOwnRowWithUnderscoresAndAClearLine) {
  auto *List = Widget<TRadioListBox>("FunctionSelectionRadioGroup");
  ASSERT_EQ(List->geometry(), QRect(136, 48, 161, 625));
  const QColor Background = List->palette().color(QPalette::Window);
  const QColor Ink = List->palette().color(QPalette::WindowText);
  const QFontMetrics Metrics(List->ItemFont());
  const std::vector<std::string> &Entries = Form.FunctionSelectionRadioGroup.Items;
  ASSERT_EQ(Entries.size(), 64u);
  // The rectangle around the first and the last row spans all 64, so one check shows that none
  // lies outside the frame.
  const QRect Rows = List->ItemRect(0) | List->ItemRect(63);
  EXPECT_TRUE(List->contentsRect().contains(Rows)) << "rows outside the frame";
  for (size_t K = 0; K < Entries.size(); ++K) {
    // Only entry K has a text, so every dark pixel right of the marks is its.
    QStringList Items;
    for (size_t I = 0; I < Entries.size(); ++I) Items.append(I == K ? QString::fromStdString(Entries[I]) : QString());
    List->SetItems(Items);
    const QImage Image = List->grab().toImage();
    const QString Text = Items[static_cast<int>(K)];
    const QRect Row = List->ItemRect(static_cast<int>(K));
    const QPoint Origin = List->TextOrigin(static_cast<int>(K));
    EXPECT_LE(Origin.x() + Metrics.horizontalAdvance(Text), List->contentsRect().right() - 2) << Entries[K];
    // Starts one pixel left of the text for letters that overhang, yet right of the marks. It runs
    // over all the rows and not just this one, so ink that spills into a neighbour is found.
    const QRect TextColumns(QPoint(Origin.x() - 1, Rows.top()), QPoint(List->width() - 4, Rows.bottom()));
    const QRect Dark = DarkPixels(Image, TextColumns, Background, Ink);
    ASSERT_FALSE(Dark.isEmpty()) << Entries[K];
    EXPECT_GE(Dark.top(), Row.top()) << Entries[K];
    EXPECT_LE(Dark.bottom(), Row.bottom()) << Entries[K];
    // Ink may use at most the row's height less one, which leaves a line free between two entries.
    EXPECT_LE(Dark.height(), Row.height() - 1) << Entries[K] << ": no clear line between rows";
    for (int At = Text.indexOf('_'); At >= 0; At = Text.indexOf('_', At + 1)) {
      // The underscore lies between the widths of the text before it and including it. In
      // "StrComp_Vol" the first one is at 7, so it starts after the width of 7 characters and ends
      // before that of 8.
      const int Left = Origin.x() + Metrics.horizontalAdvance(Text.left(At));
      const int Right = Origin.x() + Metrics.horizontalAdvance(Text.left(At + 1)) - 1;
      const QRect Underscore =
          DarkPixels(Image, QRect(Left + 1, Row.top(), Right - Left - 1, Row.height()), Background, Ink);
      EXPECT_FALSE(Underscore.isEmpty()) << Entries[K] << ": underscore " << At;
      if (!Underscore.isEmpty()) {
        // The top of the ink must not be above the text's origin; ink higher up would be a
        // letter's and not the underscore's.
        EXPECT_GE(Underscore.top(), Origin.y()) << Entries[K] << ": underscore " << At;
      }
    }
  }
}

TEST_F(MainWindowTest, EntriesArePickedByClickAndByArrowHomeAndEndKeys) {
  auto *List = Widget<TRadioListBox>("FunctionSelectionRadioGroup");
  // Sends a press without a release, so the entry has to be picked on the press already. Both
  // helpers send straight to the list, which therefore needs no focus.
  auto Click = [List](int Item) {
    const QPointF At = List->ItemRect(Item).center();
    QMouseEvent Press(QEvent::MouseButtonPress, At, List->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(List, &Press);
  };
  auto Key = [List](Qt::Key Which) {
    QKeyEvent Press(QEvent::KeyPress, Which, Qt::NoModifier);
    QApplication::sendEvent(List, &Press);
  };
  // Each step starts from the entry the one before it left, so their order matters. Left and Right
  // move like Up and Down, and at the ends the selection stays: Down at 63 gives 63, Up at 0 gives
  // 0, with no wrapping round.
  const std::vector<std::pair<std::function<void()>, int>> Steps = {
      {[&] { Click(37); }, 37},        {[&] { Key(Qt::Key_Down); }, 38}, {[&] { Key(Qt::Key_Up); }, 37},
      {[&] { Key(Qt::Key_Left); }, 36}, {[&] { Key(Qt::Key_Right); }, 37}, {[&] { Key(Qt::Key_End); }, 63},
      {[&] { Key(Qt::Key_Down); }, 63}, {[&] { Click(62); }, 62},       {[&] { Key(Qt::Key_Home); }, 0},
      {[&] { Key(Qt::Key_Up); }, 0},    {[&] { Click(63); }, 63},
  };
  for (size_t I = 0; I < Steps.size(); ++I) {
    Steps[I].first();
    EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), Steps[I].second) << "step " << I;
    EXPECT_EQ(List->ItemIndex(), Steps[I].second) << "step " << I;
  }
  // The row boundaries pick the row below them; there is no gap between rows.
  for (int Item = 1; Item < 64; ++Item) EXPECT_EQ(List->ItemAt(List->ItemRect(Item).topLeft()), Item);
}

TEST_F(MainWindowTest, TabVisitsTheDesignedOrderOnly) {
  // The first name stands again at the end: fifteen stops, and then the order closes into a ring.
  // A control missing here but reached by Tab would shift all names after it.
  const std::vector<std::string> Order = {
      "BenchmarkAllButton", "ValidateAllButton", "BenchTestButton", "BenchmarkButton",
      "ValidateButton", "SpreadTestButton", "BitBtn1", "FunctionSelectionRadioGroup",
      "ClearButton", "AlignFunctionName1Edit", "AlignFunctionName2Edit",
      "AlignMaxSpreadBenchPercentageEdit", "CleanResultsButton", "AlignCheckButton", "AlignCheckEdit",
      "BenchmarkAllButton"};
  // Without an active window Qt reports no focus widget, and the first check in the loop would
  // fail.
  QApplication::setActiveWindow(Window.get());
  Widget("BenchmarkAllButton")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  std::vector<std::string> Visited;
  for (size_t I = 0; I < Order.size(); ++I) {
    QWidget *Focus = QApplication::focusWidget();
    ASSERT_NE(Focus, nullptr);
    Visited.push_back(Focus->objectName().toStdString());
    // Tab goes to the widget that has the focus now, so each step depends on the one before it.
    QKeyEvent Tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(Focus, &Tab);
    QApplication::processEvents();
  }
  EXPECT_EQ(Visited, Order);
}

TEST_F(MainWindowTest, OnlyTwoDesignedControlsHaveHints) {
  // The commands added on the toolbar panel beside the two designed picture
  // buttons carry tooltips of their own.
  std::map<std::string, std::string> Hints;
  for (QWidget *W : Window->findChildren<QWidget *>()) {
    // Save and Print are deliberately not counted as added: a tooltip on either would enter the
    // map and fail the comparison.
    const bool Added = W->parentWidget() == Widget("Panel1") && W != Widget("SaveReportSpeedButton") &&
                       W != Widget("PrintReportSpeedButton");
    if (!Added && !W->toolTip().isEmpty()) Hints[W->objectName().toStdString()] = W->toolTip().toStdString();
  }
  EXPECT_EQ(Hints, (std::map<std::string, std::string>{
                       {"AlignMaxSpreadBenchPercentageEdit",
                        "Spread due to differences in code alignment inclusive measurement errors"},
                       {"CleanResultsButton",
                        "Removes multiple results from same function. Preserves the fastest result"}}));
}

TEST_F(MainWindowTest, StatusBoxesAndPaneUseInfoTipColours) {
  const QColor InfoBack = Window->palette().color(QPalette::ToolTipBase);
  for (const char *Name : ReadOnlyBoxes) {
    auto *Box = Widget<QLineEdit>(Name);
    EXPECT_TRUE(Box->isReadOnly()) << Name;
    EXPECT_EQ(Box->palette().color(QPalette::Base), InfoBack) << Name;
  }
  EXPECT_EQ(Widget("ReportRichEdit")->palette().color(QPalette::Base), InfoBack);
  EXPECT_NE(Widget("J1Edit")->palette().color(QPalette::Base), QColor(Qt::red));
  // A colour set on the form reaches the box at the next repaint and replaces the info tip colour.
  Form.ValidationEdit.SetColor(clYellow);
  Window->Repaint();
  EXPECT_EQ(Widget("ValidationEdit")->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(MainWindowTest, ReportShowsHighBytesAsLatin1) {
  // The bytes E6 and F8 are no valid UTF-8 together, so reading the report as UTF-8 would lose
  // them. As Latin-1 each byte is the character of the same number, U+00E6 and U+00F8.
  Form.ReportRichEdit.Lines.Append("A\t0\t\xE6\xF8");
  Form.ReportRichEdit.Lines.Append("B\t4\tPassed");
  Window->Repaint();
  EXPECT_EQ(Widget<QPlainTextEdit>("ReportRichEdit")->toPlainText(),
            QString::fromUtf8("A\t0\t\u00E6\u00F8\nB\t4\tPassed"));
  // The pane has to follow a change of order as well, although the count of lines and their texts
  // stay the same.
  Form.ReportRichEdit.Lines.Exchange(0, 1);
  Window->Repaint();
  EXPECT_EQ(Widget<QPlainTextEdit>("ReportRichEdit")->toPlainText(),
            QString::fromUtf8("B\t4\tPassed\nA\t0\t\u00E6\u00F8"));
}

TEST_F(MainWindowTest, ClickingABoxRunsItsHandlerAndErrorsGoToTheDefaultHandler) {
  int Clicks = 0;
  // Replaces the form's handler with a counter, so the test sees only whether the click arrives.
  Form.MaxSpreadBenchPercentageEdit.OnClick = [&Clicks](TObject *) { ++Clicks; };
  QWidget *Box = Widget("MaxSpreadBenchPercentageEdit");
  // A release alone is sent: the handler runs on the release and asks for no press before it. The
  // point (5, 5) lies inside the box.
  QMouseEvent Release(QEvent::MouseButtonRelease, QPointF(5, 5), Box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Box, &Release);
  EXPECT_EQ(Clicks, 1);

  // The exception leaves the handler during a Qt click. The window must catch it, keep its text
  // and be enabled again, or one failing command would leave the window unusable.
  Form.ClearButton.OnClick = [](TObject *) { throw std::runtime_error("Invalid Function Number"); };
  Widget<QAbstractButton>("ClearButton")->click();
  EXPECT_EQ(Window->LastError(), "Invalid Function Number");
  EXPECT_TRUE(Window->isEnabled());
}

TEST_F(MainWindowTest, ClearButtonEmptiesThePane) {
  Form.ReportRichEdit.Lines.Append("A\t0\tPassed");
  // Puts the line into the pane first; otherwise the pane would be empty before the click and the
  // test would prove nothing.
  Window->Repaint();
  Widget<QAbstractButton>("ClearButton")->click();
  EXPECT_EQ(Widget<QPlainTextEdit>("ReportRichEdit")->toPlainText(), "");
}

// The handlers do not depend on the candidate: a fast entry (copy a, digit
// 0) keeps these tests short; the slow reference is validated among all.
constexpr int FastEntry = 48;  // StrComp_Vol_IA32_8_a

TEST_F(MainWindowTest, ValidateAppendsPassedAndTurnsTheBoxGreen) {
  Form.FunctionSelectionRadioGroup.SetItemIndex(FastEntry);
  Widget<QAbstractButton>("ValidateButton")->click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  // The digit is written out as 0, which holds for this entry; another choice of FastEntry may
  // need another digit.
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0), Form.FunctionSelectionRadioGroup.Items[FastEntry] + "\t0\tPassed");
  EXPECT_EQ(Widget("ValidationEdit")->palette().color(QPalette::Base), QColor(0, 128, 0));
  // After the run the button carries its usual caption again.
  EXPECT_EQ(TextOf(Widget("ValidateButton")), "Validate");
  EXPECT_EQ(Widget<QPlainTextEdit>("ReportRichEdit")->toPlainText().toStdString(),
            Form.ReportRichEdit.Lines.Line(0));
}

TEST_F(MainWindowTest, BenchmarkAppendsSixFieldsWhoseTotalIsTheSum) {
  Form.FunctionSelectionRadioGroup.SetItemIndex(FastEntry);
  Widget<QAbstractButton>("BenchmarkButton")->click();
  ASSERT_GE(Form.ReportRichEdit.Lines.Count(), 1);
  const std::string Line = Form.ReportRichEdit.Lines.Line(0);
  std::smatch Fields;
  // The six fields are the name, the digit 0, three figures and their total. For example 20, 23
  // and 20 must be followed by 63. The pattern allows digits only, so std::stol below always has a
  // number to read.
  ASSERT_TRUE(std::regex_match(Line, Fields, std::regex("([^\t]+)\t0\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)"))) << Line;
  EXPECT_EQ(Fields[1].str(), Form.FunctionSelectionRadioGroup.Items[FastEntry]);
  EXPECT_EQ(std::stol(Fields[2]) + std::stol(Fields[3]) + std::stol(Fields[4]), std::stol(Fields[5]));
  EXPECT_EQ(TextOf(Widget("RuntimeEdit")).toStdString(), Fields[5].str());
  EXPECT_EQ(TextOf(Widget("BenchmarkButton")), "Benchmark");
  // The toolbar says whether the three figures came from a quiet machine.
  QLabel *Status = Widget<QLabel>("QuietStatusLabel");
  ASSERT_NE(Status, nullptr);
  EXPECT_EQ(Status->parentWidget(), Widget("Panel1"));
  // The label must start right of the Rank button, which is 23 pixels wide.
  EXPECT_GE(Status->x(), RankButtonLeft + 23);
  EXPECT_TRUE(Status->isVisible());
  // Both outcomes pass, as the test cannot know how busy the machine is; only the wording is
  // fixed. The last group is optional and is added just when calibrations ran at a slower speed
  // level.
  EXPECT_TRUE(std::regex_match(Status->text().toStdString(),
                               std::regex("(Quiet: 3 of 3 figures undisturbed|Noisy: [123] of 3 figures disturbed, "
                                          "(up to [0-9]+ % slow|preempted) — repeat, or use Rank for a "
                                          "reproducible order)"
                                          // Calibrations at a slower speed level of the processor are said apart.
                                          "(; [1-3] calibrations? at the processor's slower speed levels? "
                                          "\\(×[0-9.]+(, ×[0-9.]+)*\\): steps of its speed, not disturbances)?")))
      << Status->text().toStdString();
  EXPECT_EQ(Status->toolTip(), Status->text());
}

TEST_F(MainWindowTest, TheLongestStatusSentenceFitsTheToolbarInTwoLines) {
  // A Benchmark All disturbed all through, with every count at its widest.
  Form.Context.Quiet.SetText(QuietStatusText({192, 191, 192, 192, 1.99, 0, {}}));
  Window->Repaint();
  QLabel *Status = Widget<QLabel>("QuietStatusLabel");
  ASSERT_NE(Status, nullptr);
  EXPECT_EQ(Status->text().toStdString(), Form.Context.Quiet.Text());
  EXPECT_EQ(Status->toolTip(), Status->text());
  EXPECT_GE(Status->x(), RankButtonLeft + 23);
  const QRect Room = Status->contentsRect();
  // Asks the font how high the sentence gets when it is wrapped at the label's width. More than
  // the label's own height would mean that its last line is cut off.
  const QRect Needed = Status->fontMetrics().boundingRect(Room, Qt::TextWordWrap, Status->text());
  EXPECT_LE(Needed.height(), Room.height()) << Status->text().toStdString();
  EXPECT_LE(Status->geometry().bottom(), Widget("Panel1")->height());
}

TEST_F(MainWindowTest, CloseButtonClosesTheWindow) {
  ASSERT_TRUE(Window->isVisible());
  Widget<QAbstractButton>("BitBtn1")->click();
  EXPECT_FALSE(Window->isVisible());
}

// Shows that a posted message waits in the queue: nothing happens at PostMessage, and the handler
// runs when events are processed.
TEST_F(MainWindowTest, ThePostedMessageRunsTheBatchHandlerFromTheQueue) {
  const TProgramFolder Scratch("main_window_test");
  const std::string Folder = Scratch.Path.string();
  Form.ValidationFileName = Folder + "/v.txt";
  Form.BenchmarkFileName = Folder + "/b.txt";
  // Both files are made empty beforehand, so that their disappearance can be seen.
  std::FILE *V = std::fopen(Form.ValidationFileName.c_str(), "w");
  std::FILE *B = std::fopen(Form.BenchmarkFileName.c_str(), "w");
  std::fclose(V);
  std::fclose(B);
  Form.Options = ParseProgramOptions({"/c"});
  // Comes after the file names and options are set, since the handler reads them from the form
  // when it runs.
  Window->PostMessage(BatchRunMessage);
  EXPECT_EQ(access(Form.ValidationFileName.c_str(), F_OK), 0);  // queued, not yet handled
  QApplication::processEvents();
  // The handler has removed both files, which shows that it ran and used the names given above.
  EXPECT_NE(access(Form.ValidationFileName.c_str(), F_OK), 0);
  EXPECT_NE(access(Form.BenchmarkFileName.c_str(), F_OK), 0);
  // With "/c" alone the batch handler asks for no exit, so the window stays open for the user.
  EXPECT_FALSE(Window->ExitRequest().has_value());
  EXPECT_TRUE(Window->isVisible());
}
