// How long each run of the window takes to end after Escape: every run is
// started as its button would, Escape is posted to the window from another
// thread after a few seconds (as a key press reaches the program whatever it
// does), and the time from the post to the run's end is printed, in
// milliseconds. The window is the real one on the platform Qt is given
// (QT_QPA_PLATFORM=offscreen, or a display). Pin it (taskset -c N for one
// CPU, -c N,M for two).
//
//   bench_stop_times [SECONDS [RUN]]    Escape SECONDS after each run's start (default 3);
//                                       with RUN only the runs whose name starts with it

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/deep/DeepValidationHandler.h"
#include "app/form/MainForm.h"
#include "candidates/list/ListedEntries.h"
#include "runs/parallel/ParallelValidation.h"
#include "ui/window/MainWindow.h"

namespace {

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int Argc, char **Argv) {
  const double After = Argc > 1 ? std::atof(Argv[1]) : 3.0;
  const std::string Only = Argc > 2 ? Argv[2] : "";
  const auto Chosen = [&](const char *Name) { return std::string(Name).compare(0, Only.size(), Only) == 0; };
  QApplication Application(Argc, Argv);
  TMainForm Form;
  Form.WireEvents();
  TMainWindow Window(Form);
  Window.Run([&Form] { Form.FormCreate(nullptr); });
  Window.Show();
  QApplication::processEvents();
  const auto Button = [&](const char *Name) {
    return Window.findChild<QToolButton *>(QString::fromLatin1(Name));
  };
  const auto Deep = [&] {
    DeepValidationLines(
        Form.Context, EveryListedEntry(), [&](int, int, const std::string &) { Form.Context.Progress.ThrowIfStopped(); },
        [&] {
          Window.Repaint();
          Form.Context.Progress.ThrowIfStopped();
        });
  };
  struct TRun {
    const char *Name;
    unsigned Jobs;
    std::function<void()> Start;
    double After = 0;  // the default
  };
  const std::vector<TRun> Runs = {
      {"Validate (reference)", 1, [&] { Form.ValidateButtonClick(nullptr); }},
      {"Validate All, --jobs 1", 1, [&] { Form.ValidateAllButtonClick(nullptr); }},
      {"Validate All, 2 workers", 2, [&] { Form.ValidateAllButtonClick(nullptr); }},
      {"Benchmark All", 1, [&] { Form.BenchmarkAllButtonClick(nullptr); }},
      {"Spread Test (reference)", 1, [&] { Form.SpreadTestButtonClick(nullptr); }},
      {"Bench Test", 1, [&] { Form.BenchTestButtonClick(nullptr); }},
      {"deep validation of one", 1, [&] { DeepValidateSelectedEntry(Form); }, 0.8},
      {"deep validation of all, --jobs 1", 1, Deep},
      {"deep validation of all, 2 workers", 2, Deep},
  };
  std::printf("%-36s %10s\n", "run", "Escape to end");
  for (const TRun &Run : Runs) {
    if (!Chosen(Run.Name)) continue;
    Form.Context.Jobs = Run.Jobs;
    Form.Context.WorkerProgram = Run.Jobs > 1 ? STRCOMP_BENCH_EXE : "";
    Form.FunctionSelectionRadioGroup.SetItemIndex(0);
    Form.FunctionSelectionRadioGroupClick(nullptr);
    double Posted = 0;
    std::thread Escape([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(Run.After > 0 ? Run.After : After));
      Posted = Now();
      QApplication::postEvent(&Window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    Window.Run(Run.Start);
    const double Ended = Now();
    Escape.join();
    // An Escape that came after the run's end goes nowhere.
    QApplication::processEvents();
    std::printf("%-36s %7.0f ms%s\n", Run.Name, Ended - Posted, Ended < Posted ? " (ended before Escape)" : "");
    std::fflush(stdout);
    Form.ReportRichEdit.Lines.Clear();
  }
  // The toolbar's own runs: Rank and Profile, through their buttons.
  for (const char *Name : {"RankSpeedButton", "ProfileSpeedButton"}) {
    QToolButton *Picture = Button(Name);
    if (Picture == nullptr || !Chosen(Name)) continue;
    double Posted = 0;
    std::thread Escape([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(After));
      Posted = Now();
      QApplication::postEvent(&Window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    Picture->click();
    const double Ended = Now();
    Escape.join();
    QApplication::processEvents();
    std::printf("%-36s %7.0f ms\n", Name, Ended - Posted);
    std::fflush(stdout);
  }
  Window.Run([&Form] { Form.FormDestroy(nullptr); });
  return 0;
}
