#include "ui/ProgramStart.h"

#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "harness/form/MainForm.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/FaultGuard.h"
#include "platform/FileSizeSignal.h"
#include "runs/cli/ProgramArguments.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/OnlyRun.h"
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
    "  --only     with --candidate: validate, deep-validate and benchmark only its four\n"
    "             entries, print the report lines (benchmarks fastest first), leave\n"
    "             results files alone\n"
    "  --with CANDIDATE  with --only: also the four copies of a built-in candidate,\n"
    "             for example StrComp_Vol_IA32_8 (may be repeated)\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --chart RESULTS.txt OUT.png|OUT.svg [--block N]\n"
    "             draw the last benchmark block of a results file (or block N,\n"
    "             1 the oldest) as a PNG or SVG picture, without a window, and exit\n"
    "  --deep-validate\n"
    "             run the deep validation over all entries, append the block to\n"
    "             StrComp_<version>_DeepValidation_<target>.txt, exit\n"
    "             (only when -B and -V are absent)\n"
    "  --rank     rank all entries in rounds made to reproduce on a busy machine\n"
    "             (about three minutes), append the block to\n"
    "             StrComp_<version>_Ranking_<target>.txt, exit\n"
    "             (only when -B and -V are absent)\n"
    "  --json FILE\n"
    "             with -B: also write every timed run to FILE as JSON in Google\n"
    "             Benchmark's format, for its compare.py (--json=FILE for a name\n"
    "             that begins with \"-\"); with --rank: one record per ten rounds\n";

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

// The exit status after --help or --version: 1 when the text did not
// reach standard output (a full disk, a closed pipe), with the reason.
int FinishStandardOutput() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int Error = errno;
  std::fprintf(stderr, "strcomp-bench: cannot write to standard output: %s\n", std::strerror(Error));
  return 1;
}

}  // namespace

bool ChooseQtPlatform(int Argc, char **Argv) {
  const char *Chosen = std::getenv("QT_QPA_PLATFORM");
  if (Chosen != nullptr && *Chosen != 0) return false;
  for (int I = 1; I < Argc; ++I)
    if (std::strcmp(Argv[I], "-platform") == 0 || std::strcmp(Argv[I], "--platform") == 0) return false;
  const char *Session = std::getenv("XDG_SESSION_TYPE");
  const char *Wayland = std::getenv("WAYLAND_DISPLAY");
  const bool OnWayland =
      (Wayland != nullptr && *Wayland != 0) || (Session != nullptr && std::strcmp(Session, "wayland") == 0);
  // Without any display named, xcb cannot connect either: go straight to
  // offscreen, without Qt's warnings about the failed connection.
  const char *X = std::getenv("DISPLAY");
  const bool OnX = X != nullptr && *X != 0;
  qputenv("QT_QPA_PLATFORM", OnWayland ? "wayland;xcb;offscreen" : OnX ? "xcb;offscreen" : "offscreen");
  return true;
}

void ReportUnreachableDisplay(bool PlatformChosenHere) {
  if (!PlatformChosenHere || QGuiApplication::platformName() != QLatin1String("offscreen")) return;
  const char *Wayland = std::getenv("WAYLAND_DISPLAY");
  const char *X = std::getenv("DISPLAY");
  const char *Named = Wayland != nullptr && *Wayland != 0 ? Wayland : X;
  // No display named at all: a machine without a screen, as expected.
  if (Named == nullptr || *Named == 0) return;
  std::fprintf(stderr, "strcomp-bench: cannot open display %s; running without a window\n", Named);
  std::fflush(stderr);
}

int RunProgram(int Argc, char **Argv) {
  if (HasArgument(Argc, Argv, "--help")) {
    std::fputs(UsageText, stdout);
    return FinishStandardOutput();
  }
  if (HasArgument(Argc, Argv, "--version")) {
    std::printf("strcomp-bench %d.%d.%d\n", STRCOMP_VERSION_MAJOR, STRCOMP_VERSION_MINOR, STRCOMP_VERSION_PATCH);
    return FinishStandardOutput();
  }
  if (IsChartCommand(Argc, Argv)) return RunChartCommand(Argc, Argv);

  // Module start-up, before any window: the user's regional settings, the
  // fault guard, and the processor identification.
  std::setlocale(LC_ALL, "");
  TreatFileSizeLimitAsError();
  FaultGuard::Install();
  InitializeCPUIdentification();
  if (const std::optional<int> Ended = StartCandidateRun(Argc, Argv)) return *Ended;

  const bool PlatformChosenHere = ChooseQtPlatform(Argc, Argv);
  QApplication Application(Argc, Argv);
  ReportUnreachableDisplay(PlatformChosenHere);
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
