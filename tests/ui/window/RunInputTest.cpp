// Input during a run: Stop, Escape and the scroll bars act at once; a
// click on any other control of the window is dropped, never carried out
// after the run; the window repaints at each pulse of the run, also while
// an entry is validated or benchmarked in the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ProcessorAffinity.h"
#include "runs/parallel/ParallelValidation.h"
#include "tests/support/ProgramFolder.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"

namespace {

void PostClick(QWidget *Widget) {
  const QPointF Inside(Widget->width() / 2.0, Widget->height() / 2.0);
  const QPointF Global = Widget->mapToGlobal(Inside);
  QApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonPress, Inside, Global, Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier));
  QApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonRelease, Inside, Global, Qt::LeftButton,
                                                  Qt::NoButton, Qt::NoModifier));
}

class RunInputTest : public TStartedWindowTest {
 protected:
  void SetUp() override {
    TStartedWindowTest::SetUp();
    Form.AlignCheckButton.OnClick = [this](TObject *) { ++AlignChecks; };
  }
  int AlignChecks = 0;
};

}  // namespace

TEST_F(RunInputTest, AClickDuringARunIsDroppedAndStopIsActedOnAtOnce) {
  auto *Stop = qobject_cast<QAbstractButton *>(Widget("StopSpeedButton"));
  ASSERT_NE(Stop, nullptr);
  EXPECT_FALSE(Stop->isEnabled()) << "nothing to stop";
  // Outside a run the same click is carried out: the test can tell.
  PostClick(Widget("AlignCheckButton"));
  QApplication::processEvents();
  ASSERT_EQ(AlignChecks, 1);

  bool StopSeenInRun = false, EnabledInRun = false;
  Window->Run([&] {
    EnabledInRun = Stop->isEnabled();
    PostClick(Widget("AlignCheckButton"));
    PostClick(Stop);
    Form.Context.Progress.Pulse();  // the run's next pulse
    StopSeenInRun = Form.Context.Progress.StopRequested();
    // A click that comes after the last pulse is dropped as the run ends.
    PostClick(Widget("ClearButton"));
    Form.ReportRichEdit.Lines.Append("a line of the run");
  });
  QApplication::processEvents();
  EXPECT_TRUE(EnabledInRun);
  EXPECT_TRUE(StopSeenInRun);
  EXPECT_EQ(AlignChecks, 1);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 1) << "Clear clicked during the run did not run after it";
  EXPECT_FALSE(Stop->isEnabled());

  // Escape, wherever the focus is, stops; the next command starts afresh.
  Window->Run([&] {
    EXPECT_FALSE(Form.Context.Progress.StopRequested());
    QApplication::postEvent(Widget("ReportRichEdit"), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    Window->Repaint();
    StopSeenInRun = Form.Context.Progress.StopRequested();
  });
  EXPECT_TRUE(StopSeenInRun);
}

TEST_F(RunInputTest, ThePulsesOfARunRepaintTheWindow) {
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
      if (Event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } Counter;
  QApplication::instance()->installEventFilter(&Counter);  // any widget of the window
  double Now = 0;
  Form.Context.Progress.SetClock([&Now] { return Now; });
  int During = 0;
  Window->Run([&] {
    for (int Pulse = 0; Pulse < 3; ++Pulse) {
      Now += 1;
      // A part of the window to draw again, as when another window uncovers it.
      Widget("ReportRichEdit")->update();
      const int Before = Counter.Paints;
      Form.Context.Progress.Pulse();
      During += Counter.Paints > Before;
    }
  });
  QApplication::instance()->removeEventFilter(&Counter);
  EXPECT_EQ(During, 3);
}

// Validation in the program itself: one entry's fifteen sub-tests run in
// the run thread while the window keeps drawing what it owes (a timer asks
// for a part to be drawn again, as uncovering it would).
TEST_F(RunInputTest, TheWindowRepaintsDuringAnEntryValidatedInTheProgram) {
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
      if (Event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } Counter;
  QTimer Uncover;
  QObject::connect(&Uncover, &QTimer::timeout, [this] { Widget("ReportRichEdit")->update(); });
  Uncover.start(5);
  int PaintsBeforeVerdict = -1;
  Form.Context.Jobs = 1;
  Window->Run([&] {
    QApplication::instance()->installEventFilter(&Counter);
    // StrComp_MW_IA32_1_a: most of a second here.
    ValidateEntries(Form.Context, {4}, [&](int, const TEntryVerdict &) { PaintsBeforeVerdict = Counter.Paints; });
    QApplication::instance()->removeEventFilter(&Counter);
  });
  EXPECT_GE(PaintsBeforeVerdict, 2);
}

// Validate on one entry: the reference's fifteen sub-tests take many
// seconds; the window repaints meanwhile and Escape ends them with no
// verdict, the box and the shared generator as they were.
TEST_F(RunInputTest, ValidateRepaintsAndEscapeEndsItWithNoVerdict) {
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
      if (Event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } Counter;
  // Escape once the toolbar shows the pieces passed and the time left.
  QTimer Uncover;
  std::string Shown;
  bool Escaped = false;
  const auto Escape = [this, &Escaped] {
    if (Escaped) return;
    Escaped = true;
    QApplication::postEvent(Widget("ReportRichEdit"), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  };
  QObject::connect(&Uncover, &QTimer::timeout, [&] {
    Widget("ReportRichEdit")->update();
    const std::string &Text = Form.Context.Progress.Text();
    if (Text.find("/158: sub-test") == std::string::npos || Text.find(" left)") == std::string::npos) return;
    Shown = Text;
    Escape();
  });
  Uncover.start(5);
  QTimer::singleShot(20000, Escape);
  Window->Run([&] { Form.FunctionSelectionRadioGroup.SetItemIndex(0); });  // StrComp_RTL_IA32_1_a
  const std::uint32_t Seed = Form.Context.Seed;
  const TColor Colour = Form.ValidationEdit.Color();
  QApplication::instance()->installEventFilter(&Counter);
  Window->Run([&] { Form.ValidateButtonClick(nullptr); });
  QApplication::instance()->removeEventFilter(&Counter);
  EXPECT_GE(Counter.Paints, 3);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.Context.Seed, Seed);
  EXPECT_EQ(Form.ValidationEdit.Color(), Colour);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
  EXPECT_EQ(Form.Context.Progress.Text(), "validation of StrComp_RTL_IA32_1_a stopped: no verdict");
  EXPECT_EQ(Shown.rfind("validation of StrComp_RTL_IA32_1_a ", 0), 0u) << Shown;
}

// A read-only box shows a name longer than itself from its start.
TEST_F(RunInputTest, ANameLongerThanItsBoxShowsItsStart) {
  Form.FunctionNameEdit.SetText("StrComp_Vol_IA32_8_b_and_a_name_far_longer_than_the_box");
  Window->Repaint();
  auto *Box = qobject_cast<QLineEdit *>(Widget("FunctionNameEdit"));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->cursorPosition(), 0);
}

// A benchmark in the window, where the program may use two CPUs: it times in
// the run thread while the window thread repaints on another CPU.
TEST_F(RunInputTest, TheWindowRepaintsDuringABenchmarkWhereTwoCpusAreFree) {
  if (LogicalProcessorCount() < 2) GTEST_SKIP() << "one CPU: the window repaints between the timed runs only";
  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override {
      if (Event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } Counter;
  QTimer Uncover;
  QObject::connect(&Uncover, &QTimer::timeout, [this] { Widget("ReportRichEdit")->update(); });
  Uncover.start(5);
  int Paints = -1;
  // StrComp_Vol_IA32_8_a: about a second.
  Window->Run([&] { Form.FunctionSelectionRadioGroup.SetItemIndex(48); });
  Window->Run([&] {
    QApplication::instance()->installEventFilter(&Counter);
    Form.BenchmarkButtonClick(nullptr);
    QApplication::instance()->removeEventFilter(&Counter);
    Paints = Counter.Paints;
  });
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_GE(Paints, 4) << "more than the three pulses between the sub-benchmarks";
}

// Closing the window from its frame during a run stops the run and keeps
// the window with what the run made.
TEST_F(RunInputTest, ClosingDuringARunStopsItAndKeepsTheWindow) {
  bool Stopped = false;
  Window->Run([&] {
    Window->close();
    Stopped = Form.Context.Progress.StopRequested();
  });
  EXPECT_TRUE(Stopped);
  EXPECT_TRUE(Window->isVisible());
}

// The message that starts an unattended run, posted while a handler runs (as
// FormCreate posts it), waits for the handler to end: run inside it, the
// unattended run would end the program before its event loop started.
TEST_F(RunInputTest, TheUnattendedRunsMessageWaitsForTheRunningHandler) {
  const TProgramFolder Scratch("run_input_batch_test");
  Form.BenchmarkFileName = (Scratch.Path / "b.txt").string();
  Form.ValidationFileName = (Scratch.Path / "v.txt").string();
  std::ofstream(Form.BenchmarkFileName) << "x";
  Form.Options.Batch.DeleteResults = true;  // -C alone: deletes, then nothing
  bool KeptDuringRun = false;
  Window->Run([&] {
    Window->PostMessage(BatchRunMessage);
    Window->Repaint();
    KeptDuringRun = std::filesystem::exists(Form.BenchmarkFileName);
  });
  EXPECT_TRUE(KeptDuringRun);
  QApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(Form.BenchmarkFileName));
}
