#include "ui/ProgramStart.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "candidates/LoadedCandidate.h"
#include "harness/MainForm.h"
#include "machine/TarvikCPUID.h"
#include "platform/FaultGuard.h"
#include "platform/FileSizeSignal.h"
#include "platform/ProgramArguments.h"
#include "runs/CandidateSwitches.h"
#include "runs/JsonOption.h"
#include "runs/OnlyRun.h"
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
    "Your own candidate (an ELF32 i386 object made with gcc -m32 -c; see sdk/):\n"
    "  --candidate FILE.o[:SYMBOL]  load it as entries 64 to 67 (<symbol>_a .. _d); the\n"
    "             symbol defaults to the only global function named StrComp_...;\n"
    "             with -V or -B the runs cover these entries too\n"
    "  --only     with --candidate: validate and benchmark only its four entries, print\n"
    "             the report lines (benchmarks fastest first), leave results files alone\n"
    "  --with CANDIDATE  with --only: also the four copies of a built-in candidate,\n"
    "             for example StrComp_Vol_IA32_8 (may be repeated)\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --chart RESULTS.txt OUT.png|OUT.svg [--block N]\n"
    "             draw the last benchmark block of a results file (or block N,\n"
    "             1 the oldest) as a PNG or SVG picture, without a window, and exit\n"
    "  --json FILE\n"
    "             with -B: also write every timed run to FILE as JSON in Google\n"
    "             Benchmark's format, for its compare.py (--json=FILE for a name\n"
    "             that begins with \"-\")\n";

// Loads the candidate of --candidate and runs --only. Returns the exit
// status when the program ends here (a bad switch or file: 1).
std::optional<int> StartCandidateRun(int Argc, char **Argv) {
  try {
    const TCandidateSwitches Switches = ParseCandidateSwitches(std::vector<std::string>(Argv + 1, Argv + Argc));
    if (Switches.Candidate.empty()) return std::nullopt;
    LoadCandidate(Switches.Candidate);
    if (Switches.Only) return RunOnlyProgram(Switches.With);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return 1;
  }
  return std::nullopt;
}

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
  if (const std::optional<int> Ended = StartCandidateRun(Argc, Argv)) return *Ended;

  ChooseQtPlatform(Argc, Argv);
  QApplication Application(Argc, Argv);
  // Qt may have set the numeric locale from the environment again; the
  // program's numbers follow the C library locale chosen above.
  std::setlocale(LC_ALL, "");
  // Qt has taken its own options out of the command line; the rest is ours.
  SetProgramArguments(Argc, Argv);
  if (const int Status = CheckJsonOptionAtStart(ProgramArguments())) return Status;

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
