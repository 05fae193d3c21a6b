#include "runs/progress/PulsedRun.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "harness/context/RunProgress.h"
#include "platform/ProcessorAffinity.h"

namespace {

constexpr auto PulseWait = std::chrono::milliseconds(10);

// The one run thread: takes a call, runs it, says it is done.
class TRunThread {
 public:
  TRunThread() : Thread([this] { Serve(); }) { Thread.detach(); }

  // With ByInput the calling thread waits for input, or for the call to
  // ask for a turn, instead of pulsing on a clock.
  void Run(const TRunProgress &Channel, const std::function<void()> &Body, const std::function<void()> &OnTurn,
           bool ByInput) {
    std::unique_lock<std::mutex> Lock(Mutex);
    Job = &Body;
    Handing = ByInput ? &Channel : nullptr;
    TurnAsked = false;
    Failure = nullptr;
    Finished = false;
    Wake.notify_all();
    std::exception_ptr PulseFailure;
    while (!Finished) {
      if (ByInput && !TurnAsked) {
        Lock.unlock();
        try {
          // Repaints, Escape, Stop: handled as they come.
          Channel.WaitForInput();
        } catch (...) {
          if (!PulseFailure) PulseFailure = std::current_exception();
        }
        Lock.lock();
        continue;
      }
      if (!ByInput && Done.wait_for(Lock, PulseWait, [this] { return Finished; })) break;
      Lock.unlock();
      try {
        if (OnTurn) OnTurn();
        Channel.Pulse();
      } catch (...) {
        // The call cannot be abandoned half way: it ends first.
        if (!PulseFailure) PulseFailure = std::current_exception();
      }
      Lock.lock();
      if (ByInput) {
        TurnAsked = false;
        Turned.notify_all();
      }
    }
    Job = nullptr;
    Handing = nullptr;
    if (Failure) std::rethrow_exception(Failure);
    if (PulseFailure) std::rethrow_exception(PulseFailure);
  }

 private:
  // In the run thread, between two timed runs: the caller pulses meanwhile.
  void GiveTurn(const TRunProgress &Channel) {
    std::unique_lock<std::mutex> Lock(Mutex);
    TurnAsked = true;
    Channel.WakeWaiter();
    Turned.wait(Lock, [this] { return !TurnAsked; });
  }

  void Serve() {
    std::unique_lock<std::mutex> Lock(Mutex);
    for (;;) {
      Wake.wait(Lock, [this] { return Job != nullptr && !Finished; });
      const std::function<void()> *Body = Job;
      const TRunProgress *Channel = Handing;
      Lock.unlock();
      if (Channel != nullptr) Channel->SetHandoff([this, Channel] { GiveTurn(*Channel); });
      std::exception_ptr Raised;
      try {
        (*Body)();
      } catch (...) {
        Raised = std::current_exception();
      }
      if (Channel != nullptr) Channel->SetHandoff(nullptr);
      Lock.lock();
      Failure = Raised;
      Finished = true;
      Done.notify_all();
      if (Channel != nullptr) Channel->WakeWaiter();
    }
  }

  std::mutex Mutex;
  std::condition_variable Wake, Done, Turned;
  const std::function<void()> *Job = nullptr;
  const TRunProgress *Handing = nullptr;
  bool TurnAsked = false;
  std::exception_ptr Failure;
  bool Finished = true;
  std::thread Thread;
};

TRunThread &RunThread() {
  // Made on first use and never ended: the thread waits for the next call
  // until the program exits, whatever way it exits.
  static TRunThread *const Thread = new TRunThread;
  return *Thread;
}

// A call made from inside a pulse runs where it is asked for.
bool Busy = false;

void RunInRunThread(const TRunProgress &Channel, const std::function<void()> &Body,
                    const std::function<void()> &OnTurn, bool ByInput) {
  if (Busy) return Body();
  Busy = true;
  try {
    RunThread().Run(Channel, Body, OnTurn, ByInput);
  } catch (...) {
    Busy = false;
    throw;
  }
  Busy = false;
}

}  // namespace

void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body) {
  RunWhilePulsing(Channel, Body, nullptr);
}

void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body,
                     const std::function<void()> &OnTurn) {
  if (!Channel.Pulses()) return Body();
  RunInRunThread(Channel, Body, OnTurn, false);
}

void RunTimedWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body) {
  static const bool TwoCpus = [] {
    try {
      return LogicalProcessorCount() >= 2;
    } catch (...) {
      return false;  // the set cannot be read: keep the timing undisturbed
    }
  }();
  if (!Channel.Pulses()) return Body();
  if (TwoCpus) return RunInRunThread(Channel, Body, nullptr, false);
  // One CPU: the window thread sleeps until it has input to handle or the
  // call gives it a turn between two timed runs; a run it interrupts is run
  // again (harness/benchmark/TimedRuns.h).
  if (Channel.WaitsForInput()) return RunInRunThread(Channel, Body, nullptr, true);
  Body();
}
