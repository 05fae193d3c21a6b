#pragma once
// The channel between a long run and whoever watches it: the window, the
// terminal, a test. The run says what it does (the progress text), looks
// whether a stop was asked for at its entry and sample boundaries, and
// pulses between calls outside any timed region, so that the window can
// repaint and hear Escape or Stop meanwhile.
//
//   Context.Progress.SetPulse([&] { ...repaint, take Stop... });   // the window, once
//   for (...) {
//     Context.Progress.ThrowIfStopped();      // a boundary: ERunStopped once asked
//     ...one entry, pulsing between its calls: Context.Progress.Pulse()...
//   }
//
// Everything here runs on the thread of the run's caller (the window
// thread), but for the stop request, which a body that runs in a thread of
// its own reads too; such a body pulses nothing itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

// A run ended at a boundary because a stop was asked for.
class ERunStopped : public std::runtime_error {
 public:
  ERunStopped() : std::runtime_error("Stopped") {}
};

class TRunProgress {
 public:
  // Seconds on a steady clock; tests give a fake one.
  using TClock = std::function<double()>;

  TRunProgress();
  explicit TRunProgress(TClock Clock);

  double Now() const { return Clock(); }
  void SetClock(TClock Value) { Clock = std::move(Value); }

  // What the run under way does, or how the last one ended; "" for nothing.
  const std::string &Text() const { return Shown; }
  void Show(const std::string &Text);
  // Changes with every change of the text.
  std::uint64_t Revision() const { return Rev; }

  // Called before each pulse's hook: the innermost progress line counts
  // the entry under way into its time left (runs/progress/ProgressLine.h).
  // Returns the one it replaces.
  std::function<void()> SetRefresh(std::function<void()> Hook) {
    std::swap(Hook, Refresher);
    return Hook;
  }

  // Runs under way (progress lines alive); the window takes input
  // differently while one is.
  int Depth() const { return Runs; }
  void EnterRun() { ++Runs; }
  void LeaveRun() { --Runs; }

  // Escape and Stop ask; the run ends at its next boundary. A request holds
  // until ClearStop (the window clears it when a command starts). A body in
  // the run thread may look too (between sub-tests, cases, timed runs).
  // A request also abandons the timed run under way in the run thread
  // (platform/FaultGuard.h: AbandonRegions); its figure would be thrown away.
  void RequestStop();
  bool StopRequested() const { return Stop.Asked.load(std::memory_order_relaxed); }
  void ClearStop() { Stop.Asked.store(false, std::memory_order_relaxed); }
  void ThrowIfStopped() const {
    if (StopRequested()) throw ERunStopped();
  }

  // Between calls outside any timed region: calls the hook when the last
  // call is PulseSeconds or more ago on the clock. Without a hook, nothing;
  // nothing either on another thread than the one that set the hook (a
  // body in the run thread, runs/progress/PulsedRun.h: the caller pulses).
  static constexpr double PulseSeconds = 0.03;
  void SetPulse(std::function<void()> Hook);
  bool Pulses() const { return static_cast<bool>(PulseHook); }
  void Pulse() const;
  // Pulse would call the hook now (here, on this thread, its time come).
  bool PulseDue() const;
  // A run that can pause at this point should: a stop is asked for, or a
  // pulse is due.
  bool WantsTurn() const { return StopRequested() || PulseDue(); }

  // Where the window waits for input instead of pulsing on a clock (one
  // CPU, runs/progress/PulsedRun.h): Wait blocks until input comes or Wake
  // is called from any thread, and handles what came.
  void SetInputWait(std::function<void()> Wait, std::function<void()> Wake);
  bool WaitsForInput() const { return static_cast<bool>(InputWait) && static_cast<bool>(InputWake); }
  void WaitForInput() const { InputWait(); }
  void WakeWaiter() const {
    if (InputWake) InputWake();
  }

  // A body in the run thread whose caller waits for input: on the calling
  // thread of SetHandoff, Pulse calls Hook (it gives the caller a turn and
  // returns once the caller has pulsed) when PulseSeconds have passed, and
  // timed runs there share their CPU with the window thread. Set and
  // cleared (nullptr) by the run thread.
  void SetHandoff(std::function<void()> Hook) const;
  // Timed runs on this thread share their CPU with other threads of the
  // program (the handoff's thread, or every thread after SetSharesCpu): a
  // run during which another thread ran is not used (harness/benchmark/TimedRuns.h).
  bool SharesCpu() const;
  void SetSharesCpu(bool Value) { SharedForTests = Value; }
  // This thread runs a body that the pulsing thread watches (a pulse hook
  // is set, on another thread): a Stop may abandon its timed run.
  bool WatchedFromAnotherThread() const { return PulseHook && std::this_thread::get_id() != PulseThread; }

 private:
  TClock Clock;
  std::string Shown;
  std::uint64_t Rev = 0;
  int Runs = 0;
  // Copied with its context (a test's context made by a function).
  struct TStopFlag {
    std::atomic<bool> Asked{false};
    TStopFlag() = default;
    TStopFlag(const TStopFlag &Other) : Asked(Other.Asked.load()) {}
    TStopFlag &operator=(const TStopFlag &Other) {
      Asked.store(Other.Asked.load());
      return *this;
    }
  } Stop;
  std::function<void()> PulseHook;
  std::thread::id PulseThread;
  mutable double LastPulse = -1e300;
  mutable bool InPulse = false;
  std::function<void()> Refresher;
  std::function<void()> InputWait, InputWake;
  mutable std::function<void()> HandoffHook;
  mutable std::thread::id HandoffThread;
  mutable double LastHandoff = -1e300;
  bool SharedForTests = false;
  // The pulsing thread never reads the handoff's state (the run thread sets it).
  bool OnHandoffThread() const {
    const std::thread::id Self = std::this_thread::get_id();
    return Self != PulseThread && Self == HandoffThread && HandoffHook;
  }
};
