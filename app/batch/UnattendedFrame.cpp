#include "app/batch/UnattendedFrame.h"

#include <exception>

#include "app/form/Controls.h"
#include "harness/context/RunProgress.h"
#include "platform/LastWords.h"
#include "runs/commands/RunAll.h"

void PrintUnwrittenBlock(const std::vector<std::string> &Block, std::FILE *Stream) {
  for (const std::string &Line : Block) {
    std::fwrite(Line.data(), 1, Line.size(), Stream);
    std::fputc('\n', Stream);
  }
  std::fflush(Stream);
}

bool RunUnattended(TFormServices &Window, const std::function<void()> &Body) {
  // Ended by a signal, the run prints the lines it has computed first.
  InstallLastWords();
  Window.Show();
  Window.SetEnabled(false);
  Window.ProcessMessages();
  Window.SetEnabled(true);
  try {
    Body();
    return true;
  } catch (const ERunStopped &) {
    // Stop in the window: nothing written, the lines stay in the report.
    SetLastWords("");
    std::fprintf(stderr, "strcomp-bench: the run was stopped; no block was written\n");
    std::fflush(stderr);
  } catch (const EResultsFileError &Error) {
    // What was measured is kept on standard error before anything else.
    PrintUnwrittenBlock(Error.Block, stderr);
    SetLastWords("");
    Window.ShowError(Error.what());
  } catch (const std::exception &Error) {
    // The lines computed before the error, on standard output.
    WriteLastWords();
    Window.ShowError(Error.what());
  }
  // Where nobody can answer a message box the run ends with a failure
  // status instead of waiting for ever; otherwise the window stays open for
  // interactive use.
  if (!Window.CanAskUser()) Window.Terminate(1);
  return false;
}
