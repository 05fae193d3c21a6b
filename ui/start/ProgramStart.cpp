#include "ui/start/ProgramStart.h"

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
#include "app/batch/UnattendedCommands.h"
#include "app/batch/WindowlessRun.h"
#include "app/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/FaultGuard.h"
#include "platform/FileSizeSignal.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/cli/CommandLine.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/OnlyRun.h"
#include "runs/cli/OptionDocs.h"
#include "runs/cli/ProfileProgram.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/StandingsRun.h"
#include "runs/parallel/ValidationWorker.h"
#include "runs/sandbox/CandidateWorker.h"
#include "platform/StandardDescriptors.h"
#include "runs/sandbox/SandboxRunner.h"
#include "harness/sandbox/LoadedRunner.h"
#include "ui/chart/ChartCommand.h"
#include "ui/window/MainWindow.h"

namespace {

// The validation runs' workers and the candidate workers are this program,
// started again.
constexpr const char *WorkerProgram = "/proc/self/exe";

// Loads the candidate of --candidate and runs --only, validating with Jobs
// workers. Returns the exit status when the program ends here (a file that
// cannot be loaded: 1).
std::optional<int> StartCandidateRun(const TCandidateSwitches &Switches, unsigned Jobs) {
  try {
    if (Switches.Candidate.empty()) return std::nullopt;
    LoadCandidateSandboxed(Switches.Candidate);
    if (Switches.Only) return RunOnlyProgram(Switches.With, Jobs, WorkerProgram);
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  } catch (const std::exception &Error) {
    std::fprintf(stderr, "strcomp-bench: %s\n", Error.what());
    return RunFailureStatus;
  }
  return std::nullopt;
}

// The list chosen here fell back to offscreen: there is no screen to show
// a window on.
bool WithoutScreen(bool PlatformChosenHere) {
  return PlatformChosenHere && QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Without a screen no window can be used, so an argument that would do
// nothing is a mistake: the program says so and ends with status 2 instead
// of waiting for ever. Qt has taken its own options out of the arguments by
// now. 0 when there is none.
int RefuseIdleArgumentsWithoutScreen(bool PlatformChosenHere, const TProgramOptions &Options) {
  if (!WithoutScreen(PlatformChosenHere)) return 0;
  try {
    RefuseUnknownArguments(Options.Unknown, "without a screen it would do nothing");
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  }
  return 0;
}

// Without a screen and with no run asked for (no argument, or options that
// only set a run up: --jobs, --rank-seconds, --candidate), the window
// could only wait unseen for ever: the program says so and ends with
// status 2. -C alone deletes the files first and ends with status 0.
// Nothing (0) when a window can show or a run was asked for.
std::optional<int> RefuseNothingToDoWithoutScreen(bool PlatformChosenHere, const TProgramOptions &Options,
                                                  TMainForm &Form) {
  if (!WithoutScreen(PlatformChosenHere) || UnattendedCommandFor(Options) != nullptr) return std::nullopt;
  if (Options.Batch.DeleteResults) {
    const std::optional<int> Status = RunWithoutWindow(Form);
    return Status ? *Status : RunFailureStatus;
  }
  return ReportUsageError(EUsageError(
      "without a screen there is no window to show and no run was asked for (-V, -B, --rank, --deep-validate, "
      "--profile, --only)"));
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
  if (!WithoutScreen(PlatformChosenHere)) return;
  const char *Wayland = std::getenv("WAYLAND_DISPLAY");
  const char *X = std::getenv("DISPLAY");
  const char *Named = Wayland != nullptr && *Wayland != 0 ? Wayland : X;
  // No display named at all: a machine without a screen, as expected.
  if (Named == nullptr || *Named == 0) return;
  std::fprintf(stderr, "strcomp-bench: cannot open display %s; running without a window\n", Named);
  std::fflush(stderr);
}

int RunProgram(int Argc, char **Argv) {
  // A candidate worker sets itself up and confines itself; nothing of the
  // program's start-up runs in it.
  if (IsCandidateWorkerCommand(Argc, Argv)) return RunCandidateWorker(Argc, Argv);
  HoldStandardDescriptors();
  // A validation worker is this program started by a run with a private
  // argument; it takes none of the options.
  const bool Worker = IsValidationWorkerCommand(Argc, Argv);
  // The options that end before any window are read from the whole command
  // line, Qt's options too.
  TProgramOptions Early;
  try {
    if (!Worker) Early = ParseProgramOptions(ArgumentsAfterProgramName(Argc, Argv));
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  }
  if (Early.Help) {
    std::fputs(HelpText().c_str(), stdout);
    return FinishStandardOutput();
  }
  if (Early.Version) {
    // The version of the executable's version record, as in the results files.
    std::printf("strcomp-bench %s\n", ProgramVersion().c_str());
    return FinishStandardOutput();
  }
  if (Early.Chart) return RunChartCommand(Early.Drawing, Argv[0]);

  // Module start-up, before any window: the user's regional settings, the
  // fault guard, and the processor identification.
  std::setlocale(LC_ALL, "");
  TreatFileSizeLimitAsError();
  if (WantsStandingsProgram(Early)) return RunStandingsProgram(Early);
  FaultGuard::Install();
  InitializeCPUIdentification();
  if (Worker) return RunValidationWorker(Argc, Argv);
  if (Early.Profile.Asked) return RunProfileProgram(Early);
  // Every call of a loaded candidate, for the program's life, in a sandbox.
  const TSandboxScope Sandbox(WorkerProgram);
  if (const std::optional<int> Ended = StartCandidateRun(Early.Candidate, Early.Jobs)) return *Ended;

  const bool PlatformChosenHere = ChooseQtPlatform(Argc, Argv);
  QApplication Application(Argc, Argv);
  ReportUnreachableDisplay(PlatformChosenHere);
  // Qt may have set the numeric locale from the environment again; the
  // program's numbers follow the C library locale chosen above.
  std::setlocale(LC_ALL, "");
  // Qt has taken its own options out of the command line; the rest is ours.
  TProgramOptions Options;
  try {
    Options = ParseProgramOptions(ArgumentsAfterProgramName(Argc, Argv));
  } catch (const EUsageError &Error) {
    return ReportUsageError(Error);
  }
  if (const int Status = RefuseIdleArgumentsWithoutScreen(PlatformChosenHere, Options)) return Status;
  if (const int Status = CheckJsonOptionAtStart(Options)) return Status;

  int ExitCode = 0;
  {
    TMainForm Form;
    Form.Options = Options;
    // The workers are chosen before the window library reads its options.
    Form.Context.Jobs = Early.Jobs;
    Form.Context.WorkerProgram = WorkerProgram;
    Form.WireEvents();
    if (const std::optional<int> Status = RefuseNothingToDoWithoutScreen(PlatformChosenHere, Options, Form))
      return *Status;
    // Without a screen an unattended command runs without the window.
    if (WithoutScreen(PlatformChosenHere) && UnattendedCommandFor(Options) != nullptr) {
      if (const std::optional<int> Status = RunWithoutWindow(Form)) return *Status;
      // A start-up that failed before the command, the error on standard
      // error: nobody can answer and nothing more will happen, so the run
      // ends as a failed one instead of waiting for ever.
      return RunFailureStatus;
    }
    TMainWindow Window(Form);
    Window.Run([&Form] { Form.FormCreate(nullptr); });
    Window.Show();
    ExitCode = QApplication::exec();
    Window.Run([&Form] { Form.FormDestroy(nullptr); });
  }
  return ExitCode;
}
