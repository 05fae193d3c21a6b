/*
 * Runs the worker's side of the job channel. It makes sure its parent is the run, reads one setup
 * message, answers with its entry count, then turns each job into one reply until the channel
 * closes. An exception from a job travels back as a reply and the worker goes on; a job it cannot
 * parse or a reply it cannot send ends it.
 */
#include "runs/parallel/ValidationWorker.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/list/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/WorkerProcess.h"
#include "runs/parallel/WorkerMessages.h"

namespace {

constexpr int BrokenChannel = 2;

// One recv may bring fewer bytes than asked: 10 bytes arriving as 6 and 4 take Count from 10 to 4
// to 0. An interrupted call is repeated.
bool ReadExactly(int Channel, void *Bytes, size_t Count) {
  char *Next = static_cast<char *>(Bytes);
  while (Count > 0) {
    const ssize_t Read = recv(Channel, Next, Count, 0);
    if (Read < 0 && errno == EINTR) continue;
    if (Read <= 0) return false;
    Next += Read;
    Count -= static_cast<size_t>(Read);
  }
  return true;
}

// The next message's bytes after its length; false at the end of the
// channel or on a length that cannot be one of ours.
bool ReadMessage(int Channel, std::vector<unsigned char> &Message) {
  unsigned char Head[4];
  if (!ReadExactly(Channel, Head, 4)) return false;
  std::uint32_t Length = 0;
  std::memcpy(&Length, Head, 4);
  // Tested before the resize, so a wrong length never sizes the buffer; 4 is the least because the
  // tag alone takes that.
  if (Length < 4 || Length > MaxMessageBytes()) return false;
  Message.resize(Length);
  return ReadExactly(Channel, Message.data(), Length);
}

bool Write(int Channel, const std::vector<unsigned char> &Message) {
  return SendAll(Channel, Message.data(), Message.size());
}

// Entry and End are filled in first, so an error's reply still names its entry and hands back the
// start state.
TDoneMessage Validate(const TJobMessage &Job) {
  TDoneMessage Done;
  Done.Entry = Job.Entry;
  Done.End = Job.Start;
  try {
    const TValidationResult Result = ValidateRoutine(ListedEntryChecked(Job.Entry).Routine, Job.Start);
    Done.End = Result.End;
    Done.Outcome = Result.Passed ? TWorkOutcome::Passed : TWorkOutcome::Failed;
  } catch (const std::exception &Error) {
    Done.Outcome = TWorkOutcome::Error;
    Done.Text = Error.what();
  }
  return Done;
}

// Passed here means only that the line was made; the verdict is in the text. End is the job's
// start state, unchanged.
TDoneMessage DeepValidate(const TJobMessage &Job) {
  TDoneMessage Done;
  Done.Entry = Job.Entry;
  Done.End = Job.Start;
  try {
    Done.Text = DeepValidationLine(Job.Entry);
    Done.Outcome = TWorkOutcome::Passed;
  } catch (const std::exception &Error) {
    Done.Outcome = TWorkOutcome::Error;
    Done.Text = Error.what();
  }
  return Done;
}

}  // namespace

bool IsValidationWorkerCommand(int Argc, char **Argv) {
  return Argc == 2 && std::strncmp(Argv[1], ValidationWorkerOption, std::strlen(ValidationWorkerOption)) == 0;
}

int RunValidationWorker(int, char **Argv) {
  // Ends with the run that started it, also while a candidate runs.
  const long Run = std::strtol(Argv[1] + std::strlen(ValidationWorkerOption), nullptr, 10);
  // The signal covers a parent that ends after this call; the comparison below catches one that
  // ended before it, when getppid no longer gives the run's id.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != static_cast<pid_t>(Run)) return BrokenChannel;
  const int Channel = WorkerChannelDescriptor;

  std::vector<unsigned char> Message;
  if (!ReadMessage(Channel, Message)) return BrokenChannel;
  const std::optional<TCandidateCode> Code = ParseSetup(Message);
  if (!Code) return BrokenChannel;
  // A load that fails ends the worker before Ready, which the run raises as a worker that did not
  // start.
  if (!Code->Bytes.empty()) {
    try {
      LoadCandidateCode(*Code);
    } catch (const std::exception &Error) {
      std::fprintf(stderr, "strcomp-bench: validation worker: %s\n", Error.what());
      return BrokenChannel;
    }
  }
  if (!Write(Channel, ReadyMessage(static_cast<std::uint32_t>(ListedEntryCount())))) return BrokenChannel;

  while (ReadMessage(Channel, Message)) {
    const std::optional<TJobMessage> Job = ParseJob(Message);
    if (!Job) return BrokenChannel;
    const TDoneMessage Done = Job->Kind == TWorkKind::Validation ? Validate(*Job) : DeepValidate(*Job);
    if (!Write(Channel, DoneMessage(Done))) return BrokenChannel;
  }
  return 0;
}
