/*
 * Runs entries in a pool of worker processes and reports their results in list order. Each round
 * hands jobs to idle workers, waits on the channels, stores what arrives, replaces workers on
 * stale positions and then reports what is confirmed. The schedule chooses each position with its
 * start state and decides whether a finished result counts. A worker gets jobs only after its
 * Ready message, one at a time.
 */
#include "runs/parallel/WorkerRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "base/time/SecondsSince.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/list/ListedEntries.h"
#include "platform/WorkerProcess.h"
#include "runs/parallel/EntrySchedule.h"
#include "runs/parallel/ValidationJobs.h"
#include "runs/parallel/ValidationWorker.h"

namespace {

// Limits the wait when there is no WhileWaiting; with one, the wait is cut to what is left of its
// turn.
constexpr int WaitMilliseconds = 100;
// The caller's turn while it waits (the window repaints and hears Stop):
// at most this far apart, the wait for the workers ending at the next turn.
constexpr int TurnMilliseconds = 40;

// Received keeps a partly arrived message between reads. Start is the state the job was given,
// handed back to the schedule with the result.
struct TWorker {
  std::unique_ptr<TWorkerProcess> Process;
  std::vector<unsigned char> Received;
  bool Ready = false;
  int Position = -1;  // the position it runs, -1 when idle
  std::uint32_t Start = 0;
  std::chrono::steady_clock::time_point HandedOver;
};


class TRun {
 public:
  TRun(TWorkKind Kind, const std::vector<int> &Entries, std::uint32_t Start, std::uint64_t Draws,
       const std::string &Program, unsigned Jobs, const TWorkResultHandler &OnResult,
       const std::function<void()> &WhileWaiting)
      : Kind(Kind), Entries(Entries), Schedule(static_cast<int>(Entries.size()), Start, Draws),
        Results(Entries.size()), OnResult(OnResult), WhileWaiting(WhileWaiting), Program(Program) {
    // A validation worker never holds a loaded candidate: its entries go to
    // candidate workers (runs/sandbox/).
    Setup = SetupMessage(TCandidateCode());
    // At least one worker and no more than there are entries: 8 jobs for 3 entries start 3.
    const size_t Count = std::min<size_t>(Jobs == 0 ? 1 : Jobs, Entries.size());
    Workers.resize(Count);
    for (TWorker &Worker : Workers) Begin(Worker);
  }

  std::uint32_t Run() {
    auto LastWait = std::chrono::steady_clock::now();
    while (!Schedule.Done()) {
      for (TWorker &Worker : Workers) HandOver(Worker);
      // Rebuilt each round because a replaced worker has a new channel; an index here is the same
      // index in Workers.
      std::vector<int> Channels;
      for (const TWorker &Worker : Workers) Channels.push_back(Worker.Process->Channel());
      int Wait = WaitMilliseconds;
      if (WhileWaiting) {
        const auto Since = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - LastWait);
        // 15 ms after the last turn this waits 25 ms; at 50 ms the difference is -10 and the wait
        // becomes 1, so it is never zero or negative.
        Wait = std::max(1, TurnMilliseconds - static_cast<int>(Since.count()));
      }
      const std::vector<int> Readable = WaitForChannels(Channels, Wait);
      for (int Index : Readable) Hear(Workers[Index]);
      // Comes after the hearing, so a worker whose reply has just been taken is idle at -1 and is
      // not killed for that position.
      for (int Stale : Schedule.TakeStale())
        for (TWorker &Worker : Workers)
          if (Worker.Position == Stale) Replace(Worker);
      // A result that finishes early waits in its slot: with 0 and 2 finished and 1 still running,
      // only 0 is reported.
      while (Reported < Schedule.Confirmed()) {
        OnResult(Reported, Results[Reported]);
        ++Reported;
      }
      const auto Now = std::chrono::steady_clock::now();
      if (WhileWaiting && Now - LastWait >= std::chrono::milliseconds(TurnMilliseconds)) {
        LastWait = Now;
        WhileWaiting();
      }
    }
    return Schedule.EndState();
  }

 private:
  void Begin(TWorker &Worker) {
    // Drops the old process together with its half-received bytes, Ready and Position, so nothing
    // of it is read as the new worker's.
    Worker = TWorker();
    const std::vector<std::string> Arguments = {ValidationWorkerOption + std::to_string(getpid())};
    Worker.Process = std::make_unique<TWorkerProcess>(Program, Arguments);
    // A worker gone already shows as an end of its channel.
    Worker.Process->Send(Setup.data(), Setup.size());
  }

  // A new worker in the place of this one; what it ran waits again.
  void Replace(TWorker &Worker) {
    Worker.Process->Kill();
    Worker.Process->Reap();
    Begin(Worker);
  }

  void HandOver(TWorker &Worker) {
    if (!Worker.Ready || Worker.Position >= 0) return;
    int Position = 0;
    std::uint32_t Start = 0;
    if (!Schedule.Next(Position, Start)) return;
    Worker.Position = Position;
    Worker.Start = Start;
    Worker.HandedOver = std::chrono::steady_clock::now();
    const std::vector<unsigned char> Job = JobMessage({Kind, Entries[Position], Start});
    // Called before the send, with Position and Start already set, so a worker ended by the hook
    // still has its entry counted as failed.
    if (ValidationWorkerStarted) ValidationWorkerStarted(Position, Worker.Process->Pid());
    // A worker gone shows as an end of its channel, heard next.
    Worker.Process->Send(Job.data(), Job.size());
  }

  void Hear(TWorker &Worker) {
    const long Read = Worker.Process->Receive(Worker.Received);
    // The channel has ended, so Reap supplies the reason in place of a text from here.
    if (Read == 0) return Ended(Worker, "");
    try {
      while (const std::optional<std::vector<unsigned char>> Message = TakeMessage(Worker.Received)) {
        if (!Worker.Ready) {
          const std::optional<std::uint32_t> Count = ParseReady(*Message);
          if (!Count) return Ended(Worker, "sent a message of an unknown form");
          // A job names its entry by index alone, so both lists must have the same length. Ready
          // is still false here, so the catch below passes this error on and the whole run ends.
          if (*Count != static_cast<std::uint32_t>(EntryCount))
            throw std::runtime_error("A validation worker lists " + std::to_string(*Count) + " entries, not " +
                                     std::to_string(EntryCount));
          Worker.Ready = true;
          continue;
        }
        const std::optional<TDoneMessage> Done = ParseDone(*Message);
        // A reply is taken only from a busy worker and only for the entry it was given.
        if (!Done || Worker.Position < 0 || Done->Entry != Entries[Worker.Position])
          return Ended(Worker, "sent a message of an unknown form");
        TWorkResult Result;
        Result.Outcome = Done->Outcome;
        Result.Text = Done->Text;
        Result.End = Done->End;
        Result.Seconds = SecondsSince(Worker.HandedOver);
        // A result the schedule turns down is not stored, but the worker becomes idle either way
        // and can take another job.
        if (Schedule.Finished(Worker.Position, Worker.Start, Done->End)) Results[Worker.Position] = Result;
        Worker.Position = -1;
      }
    } catch (const std::runtime_error &) {
      if (!Worker.Ready) throw;
      return Ended(Worker, "sent a message of an unknown form");
    }
  }

  // The worker ended, or broke its channel (Why): the entry it ran counts as
  // failed and leaves the generator as it found it.
  void Ended(TWorker &Worker, const std::string &Why) {
    // With a reason given, the process may still be running, so it is killed before it is reaped.
    if (!Why.empty()) Worker.Process->Kill();
    const std::string How = Worker.Process->Reap();
    // Raised instead of starting another worker, since a program that cannot start would otherwise
    // be started again and again.
    if (!Worker.Ready) throw std::runtime_error("A validation worker did not start: " + (Why.empty() ? How : Why));
    if (Worker.Position >= 0) {
      TWorkResult Result;
      Result.Outcome = TWorkOutcome::Failed;
      Result.WorkerEnded = true;
      Result.Text = Why.empty() ? How : Why;
      Result.End = Worker.Start;
      Result.Seconds = SecondsSince(Worker.HandedOver);
      if (Schedule.Finished(Worker.Position, Worker.Start, Worker.Start)) Results[Worker.Position] = Result;
    }
    // An idle worker that ended is replaced too, without costing an entry.
    Begin(Worker);
  }

  TWorkKind Kind;
  // This list, the two handlers and Program are references, so the caller's objects must live
  // until the run returns.
  const std::vector<int> &Entries;
  TEntrySchedule Schedule;
  std::vector<TWorkResult> Results;
  const TWorkResultHandler &OnResult;
  const std::function<void()> &WhileWaiting;
  const std::string &Program;
  std::vector<unsigned char> Setup;
  std::vector<TWorker> Workers;
  int Reported = 0;
};

}  // namespace

std::uint32_t RunInWorkers(TWorkKind Kind, const std::vector<int> &Entries, std::uint32_t Start,
                           std::uint64_t DrawsIfPassing, const std::string &Program, unsigned Jobs,
                           const TWorkResultHandler &OnResult, const std::function<void()> &WhileWaiting) {
  // Without entries no worker starts and the state does not move.
  if (Entries.empty()) return Start;
  TRun Run(Kind, Entries, Start, DrawsIfPassing, Program, Jobs, OnResult, WhileWaiting);
  return Run.Run();
}
