// A long call runs in the run thread while the caller pulses; without a
// pulse hook it runs where it is asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "harness/context/RunProgress.h"
#include "runs/progress/PulsedRun.h"

TEST(PulsedRun, TheCallerPulsesWhileTheCallRunsAndHearsItsError) {
  TRunProgress Channel;
  std::atomic<bool> Running{false};
  int PulsesWhileRunning = 0;
  Channel.SetPulse([&] {
    if (Running) ++PulsesWhileRunning;
  });
  const std::thread::id Caller = std::this_thread::get_id();
  std::thread::id Ran;
  RunWhilePulsing(Channel, [&] {
    Ran = std::this_thread::get_id();
    Running = true;
    // Until the caller has pulsed twice meanwhile, however slow the machine.
    while (PulsesWhileRunning < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Running = false;
  });
  EXPECT_NE(Ran, Caller);
  EXPECT_GE(PulsesWhileRunning, 2);
  EXPECT_THROW(RunWhilePulsing(Channel, [] { throw std::runtime_error("harness error"); }), std::runtime_error);

  TRunProgress Quiet;  // no hook: right here
  RunWhilePulsing(Quiet, [&] { Ran = std::this_thread::get_id(); });
  EXPECT_EQ(Ran, Caller);
}
