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

  void Run(const TRunProgress &Channel, const std::function<void()> &Body, const std::function<void()> &OnTurn) {
    std::unique_lock<std::mutex> Lock(Mutex);
    Job = &Body;
    Failure = nullptr;
    Finished = false;
    Wake.notify_all();
    std::exception_ptr PulseFailure;
    while (!Finished) {
      if (Done.wait_for(Lock, PulseWait, [this] { return Finished; })) break;
      Lock.unlock();
      try {
        if (OnTurn) OnTurn();
        Channel.Pulse();
      } catch (...) {
        // The call cannot be abandoned half way: it ends first.
        if (!PulseFailure) PulseFailure = std::current_exception();
      }
      Lock.lock();
    }
    Job = nullptr;
    if (Failure) std::rethrow_exception(Failure);
    if (PulseFailure) std::rethrow_exception(PulseFailure);
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> Lock(Mutex);
    for (;;) {
      Wake.wait(Lock, [this] { return Job != nullptr && !Finished; });
      const std::function<void()> *Body = Job;
      Lock.unlock();
      std::exception_ptr Raised;
      try {
        (*Body)();
      } catch (...) {
        Raised = std::current_exception();
      }
      Lock.lock();
      Failure = Raised;
      Finished = true;
      Done.notify_all();
    }
  }

  std::mutex Mutex;
  std::condition_variable Wake, Done;
  const std::function<void()> *Job = nullptr;
  std::exception_ptr Failure;
  bool Finished = true;
  std::thread Thread;
};

}  // namespace

void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body) {
  RunWhilePulsing(Channel, Body, nullptr);
}

void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body,
                     const std::function<void()> &OnTurn) {
  if (!Channel.Pulses()) return Body();
  // Made on first use and never ended: the thread waits for the next call
  // until the program exits, whatever way it exits.
  static TRunThread *const RunThread = new TRunThread;
  // A call made from inside a pulse runs where it is asked for.
  static bool Busy = false;
  if (Busy) return Body();
  Busy = true;
  try {
    RunThread->Run(Channel, Body, OnTurn);
  } catch (...) {
    Busy = false;
    throw;
  }
  Busy = false;
}

void RunTimedWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body) {
  static const bool TwoCpus = [] {
    try {
      return LogicalProcessorCount() >= 2;
    } catch (...) {
      return false;  // the set cannot be read: keep the timing undisturbed
    }
  }();
  if (!TwoCpus) return Body();
  RunWhilePulsing(Channel, Body);
}
