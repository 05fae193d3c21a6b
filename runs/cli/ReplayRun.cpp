/*
 * Runs one described case against one candidate and judges the outcome in this process, so a crash
 * or hang of the routine does not end the program. A loaded candidate goes to its sandbox; any
 * other runs in a forked worker, which sends a fixed-size message back through a pipe. ReadMessage
 * collects that message, and HowItEnded explains a worker that sent none. Both ways end in
 * DeepJudgement and give a line of the same form.
 */
#include "runs/cli/ReplayRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/errors/OSError.h"
#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepValidation.h"
#include "harness/sandbox/LoadedRunner.h"

namespace {

// What the worker sends: the outcome's fields, its texts cut to a bound.
struct TOutcomeMessage {
  // The fields are plain numbers and arrays without pointers, so the bytes keep their meaning in
  // the other process. Both ends come from the same fork and share one layout.
  std::uint32_t End;
  std::int32_t Result, Signal;
  std::int64_t FaultAt;
  std::uint32_t Write;
  char Contract[512];
  char Detail[256];
};

// One byte is held back for the closing zero: a text of 600 bytes keeps its first 511 in an array
// of 512. Size must be at least 1.
void Copy(char *To, std::size_t Size, const std::string &From) {
  std::memset(To, 0, Size);
  std::memcpy(To, From.data(), std::min(Size - 1, From.size()));
}

// Runs in the child and leaves through _exit, so the exit handlers and the output buffers
// inherited from the parent are not run or flushed a second time.
[[noreturn]] void RunWorker(int Out, TStrCompFunction Routine, const TDeepCase &Case) {
  TOutcomeMessage Message;
  // Clearing the whole struct also sets its padding, which is sent along with the fields.
  std::memset(&Message, 0, sizeof Message);
  {
    // The inner block destroys Execution before the message is sent; _exit would skip its
    // destructor.
    TDeepExecution Execution(Routine);
    const TDeepOutcome Outcome = Execution.RunOne(Case);
    Message.End = static_cast<std::uint32_t>(Outcome.End);
    Message.Result = Outcome.Result, Message.Signal = Outcome.Signal;
    Message.FaultAt = Outcome.FaultAt;
    Message.Write = Outcome.Write ? 1 : 0;
    Copy(Message.Contract, sizeof Message.Contract, Outcome.Contract);
    Copy(Message.Detail, sizeof Message.Detail, Outcome.Detail);
  }
  const char *At = reinterpret_cast<const char *>(&Message);
  std::size_t Left = sizeof Message;
  // A pipe may take only part of the bytes, so the rest is sent from where the last write stopped.
  // Status 3 marks a message that could not be sent whole.
  while (Left > 0) {
    const ssize_t N = write(Out, At, Left);
    if (N <= 0) _exit(3);
    At += N, Left -= static_cast<std::size_t>(N);
  }
  _exit(0);
}

// The whole message within the deadline; false when the worker ended or
// fell silent first.
bool ReadMessage(int In, TOutcomeMessage &Message) {
  char *At = reinterpret_cast<char *>(&Message);
  std::size_t Left = sizeof Message;
  while (Left > 0) {
    pollfd Wait = {In, POLLIN, 0};
    // The time limit covers a single wait and begins anew after each piece or interruption.
    const int Ready = poll(&Wait, 1, ReplaySeconds * 1000);
    if (Ready < 0 && errno == EINTR) continue;
    if (Ready <= 0) return false;
    const ssize_t N = read(In, At, Left);
    if (N < 0 && errno == EINTR) continue;
    // A read of 0 means the write end is closed: the worker is gone before completing its message.
    if (N <= 0) return false;
    At += N, Left -= static_cast<std::size_t>(N);
  }
  return true;
}

// Call this once per child, since it reaps it. With WNOHANG, waitpid returns 0 for a child still
// running, which is then killed and waited for so that no zombie stays behind.
std::string HowItEnded(pid_t Child) {
  int Status = 0;
  if (waitpid(Child, &Status, WNOHANG) == 0) {
    kill(Child, SIGKILL);
    waitpid(Child, &Status, 0);
    return "no answer within " + std::to_string(ReplaySeconds) + " s";
  }
  if (WIFSIGNALED(Status)) return "signal " + std::to_string(WTERMSIG(Status));
  return "exit status " + std::to_string(WEXITSTATUS(Status));
}

}  // namespace

TReplayResult ReplayCounterexample(const std::string &Counterexample, int Entry) {
  TDeepCase Case;
  try {
    Case = ParseCaseText(Counterexample);
  } catch (const std::runtime_error &Error) {
    throw std::runtime_error(std::string("Not a counterexample of the deep validation: ") + Error.what());
  }
  // A case given as its text alone has no group, and the verdict line needs one to print.
  if (Case.Group.empty()) Case.Group = "replay";
  const TCandidateEntry Candidate = ListedEntry(Entry);
  const char Digit = AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Candidate.Routine));
  // The tab-separated start of the line, used for a pass and for a lost worker; other failures get
  // their whole line from DeepVerdictLine.
  const std::string Head = std::string(Candidate.Name) + '\t' + Digit + '\t';
  // A loaded candidate runs only in its sandbox: the case goes there, the
  // verdict is judged here from the outcome it sends back.
  if (const int Copy = SandboxedCopyOf(Candidate.Routine); Copy >= 0) {
    const TDeepVerdict Verdict = DeepJudgement(Case, LoadedRunner().RunDeepCase(Copy, Case));
    TReplayResult Result;
    Result.Passed = Verdict.Class == TDeepClass::Passed;
    Result.Line = Result.Passed ? Head + "Deep Passed" : DeepVerdictLine(Candidate.Name, Digit, Verdict);
    return Result;
  }
  int Pipe[2];
  if (pipe(Pipe) != 0) RaiseLastOSError();
  const pid_t Child = fork();
  if (Child < 0) {
    // Saved first because close may overwrite errno.
    const int Code = errno;
    close(Pipe[0]), close(Pipe[1]);
    RaiseOSError(Code);
  }
  if (Child == 0) {
    close(Pipe[0]);
    // Does not return, so the child never reaches the parent's code below.
    RunWorker(Pipe[1], Candidate.Routine, Case);
  }
  // The parent must give up its own write end. While it stayed open, a crashed worker would not
  // show as end of file, and the read would wait out the full 30 seconds.
  close(Pipe[1]);
  TOutcomeMessage Message;
  const bool Got = ReadMessage(Pipe[0], Message);
  close(Pipe[0]);
  TReplayResult Result;
  // Got is tested first, since an incomplete message has unset fields. The range test keeps a
  // number beyond the last TDeepEnd value from being cast to the enum below.
  if (!Got || Message.End > static_cast<std::uint32_t>(TDeepEnd::Breach)) {
    Result.Line = Head + "Deep Failed\tFault\t" + Case.Group + ": the worker ended: " + HowItEnded(Child) + ": " + CaseText(Case);
    return Result;
  }
  int Status = 0;
  // Only reaps the worker; the verdict rests on the message, not on the exit status.
  waitpid(Child, &Status, 0);
  TDeepOutcome Outcome;
  Outcome.End = static_cast<TDeepEnd>(Message.End);
  Outcome.Result = Message.Result, Outcome.Signal = Message.Signal;
  Outcome.FaultAt = Message.FaultAt;
  Outcome.Write = Message.Write != 0;
  // Both texts are closed by force before they are read as C strings, whatever bytes arrived.
  Message.Contract[sizeof Message.Contract - 1] = 0;
  Message.Detail[sizeof Message.Detail - 1] = 0;
  Outcome.Contract = Message.Contract;
  Outcome.Detail = Message.Detail;
  const TDeepVerdict Verdict = DeepJudgement(Case, Outcome);
  Result.Passed = Verdict.Class == TDeepClass::Passed;
  Result.Line = Result.Passed ? Head + "Deep Passed" : DeepVerdictLine(Candidate.Name, Digit, Verdict);
  return Result;
}
