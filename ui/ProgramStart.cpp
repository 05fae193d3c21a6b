#include "ui/ProgramStart.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness/MainForm.h"
#include "machine/TarvikCPUID.h"
#include "platform/FaultGuard.h"
#include "platform/FileSizeSignal.h"
#include "platform/ProgramArguments.h"
#include "ui/ChartCommand.h"
#include "ui/MainWindow.h"

namespace {

const char *const UsageText =
    "Usage: strcomp-bench [switch ...]\n"
    "Validates and times the StrComp candidates in a window.\n"
    "\n"
    "Switches (\"-\" or \"/\" followed by the letter, either case):\n"
    "  -C   delete the validation and benchmark results files first\n"
    "  -B   benchmark all entries, append the block to the benchmark results file, exit\n"
    "  -V   validate all entries, append the block to the validation results file, exit\n"
    "       (only when -B is absent)\n"
    "Results files are written in the current folder.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --chart RESULTS.txt OUT.png|OUT.svg [--block N]\n"
    "             draw the last benchmark block of a results file (or block N,\n"
    "             1 the oldest) as a PNG or SVG picture, without a window, and exit\n"
    "  --deep-validate\n"
    "             run the deep validation over all entries, append the block to\n"
    "             StrComp_<version>_DeepValidation_<target>.txt, exit\n"
    "             (only when -B and -V are absent)\n";

bool HasArgument(int Argc, char **Argv, const char *Wanted) {
  for (int I = 1; I < Argc; ++I)
    if (std::strcmp(Argv[I], Wanted) == 0) return true;
  return false;
}

}  // namespace

void ChooseQtPlatform(int Argc, char **Argv) {
  const char *Chosen = std::getenv("QT_QPA_PLATFORM");
  if (Chosen != nullptr && *Chosen != 0) return;
  for (int I = 1; I < Argc; ++I)
    if (std::strcmp(Argv[I], "-platform") == 0 || std::strcmp(Argv[I], "--platform") == 0) return;
  const char *Session = std::getenv("XDG_SESSION_TYPE");
  const char *Wayland = std::getenv("WAYLAND_DISPLAY");
  const bool OnWayland =
      (Wayland != nullptr && *Wayland != 0) || (Session != nullptr && std::strcmp(Session, "wayland") == 0);
  qputenv("QT_QPA_PLATFORM", OnWayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
}

int RunProgram(int Argc, char **Argv) {
  if (HasArgument(Argc, Argv, "--help")) {
    std::fputs(UsageText, stdout);
    return 0;
  }
  if (HasArgument(Argc, Argv, "--version")) {
    std::printf("strcomp-bench %d.%d.%d\n", STRCOMP_VERSION_MAJOR, STRCOMP_VERSION_MINOR, STRCOMP_VERSION_PATCH);
    return 0;
  }
  if (IsChartCommand(Argc, Argv)) return RunChartCommand(Argc, Argv);

  // Module start-up, before any window: the user's regional settings, the
  // fault guard, and the processor identification.
  std::setlocale(LC_ALL, "");
  TreatFileSizeLimitAsError();
  FaultGuard::Install();
  InitializeCPUIdentification();

  ChooseQtPlatform(Argc, Argv);
  QApplication Application(Argc, Argv);
  // Qt may have set the numeric locale from the environment again; the
  // program's numbers follow the C library locale chosen above.
  std::setlocale(LC_ALL, "");
  // Qt has taken its own options out of the command line; the rest is ours.
  SetProgramArguments(Argc, Argv);

  int ExitCode = 0;
  {
    TMainForm Form;
    TMainWindow Window(Form);
    Form.WireEvents();
    Window.Run([&Form] { Form.FormCreate(nullptr); });
    Window.Show();
    ExitCode = QApplication::exec();
    Window.Run([&Form] { Form.FormDestroy(nullptr); });
  }
  return ExitCode;
}
