/*
 * Holds a run's text, stop flag and hooks, and lets the calling thread decide which hook a pulse
 * reaches. The thread that set a handoff calls that hook; the one that set the pulse hook runs the
 * refresher, then the hook; others do nothing. Both paths keep PulseSeconds between calls.
 */
#include "harness/context/RunProgress.h"

#include <chrono>

#include "platform/FaultGuard.h"

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TRunProgress::TRunProgress() : Clock(SteadySeconds) {}

TRunProgress::TRunProgress(TClock Value) : Clock(std::move(Value)) {}

void TRunProgress::Show(const std::string &Text) {
  if (Text == Shown) return;
  Shown = Text;
  ++Rev;
}

void TRunProgress::SetPulse(std::function<void()> Hook) {
  PulseHook = std::move(Hook);
  PulseThread = std::this_thread::get_id();
}

void TRunProgress::RequestStop() {
  Stop.Asked.store(true, std::memory_order_relaxed);
  FaultGuard::AbandonRegions();
}

void TRunProgress::SetInputWait(std::function<void()> Wait, std::function<void()> Wake) {
  InputWait = std::move(Wait);
  InputWake = std::move(Wake);
}

void TRunProgress::SetHandoff(std::function<void()> Hook) const {
  HandoffHook = std::move(Hook);
  HandoffThread = std::this_thread::get_id();
  // The first handoff waits a full interval, whereas LastPulse starts far in the past, so the
  // first pulse is due at once.
  LastHandoff = Clock();
}

bool TRunProgress::SharesCpu() const { return SharedForTests || OnHandoffThread(); }

bool TRunProgress::PulseDue() const {
  if (OnHandoffThread()) return Clock() - LastHandoff >= PulseSeconds;
  // The thread first: a run thread reads nothing else of the pulse's state.
  return std::this_thread::get_id() == PulseThread && PulseHook && !InPulse && Clock() - LastPulse >= PulseSeconds;
}

void TRunProgress::Pulse() const {
  if (OnHandoffThread()) {
    if (Clock() - LastHandoff < PulseSeconds) return;
    HandoffHook();
    // Read again after the hook, so its own time is not counted: back at 1.05, next due at 1.08.
    LastHandoff = Clock();
    return;
  }
  // A hook that pulses again (the window processing an event that runs
  // more engine code) does not call itself.
  if (!PulseHook || InPulse || std::this_thread::get_id() != PulseThread) return;
  const double At = Clock();
  if (At - LastPulse < PulseSeconds) return;
  // Set before the hook, so a pulse that throws still starts a new interval.
  LastPulse = At;
  InPulse = true;
  try {
    if (Refresher) Refresher();
    PulseHook();
  } catch (...) {
    // Left true, it would silence every later pulse.
    InPulse = false;
    throw;
  }
  InPulse = false;
}
