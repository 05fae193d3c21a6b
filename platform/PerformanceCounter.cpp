/*
 * Sends both queries through one replaceable pair of function pointers, which starts out as the
 * monotonic clock. The pair is a plain global without a lock, so swap it only while no other
 * thread queries the counter.
 */
#include "platform/PerformanceCounter.h"

#include <time.h>

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1000000000;

bool ReadMonotonicClock(std::int64_t &Count) {
  timespec Now;
  if (clock_gettime(CLOCK_MONOTONIC, &Now) != 0) return false;
  // Seconds are widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
  Count = static_cast<std::int64_t>(Now.tv_sec) * NanosecondsPerSecond + Now.tv_nsec;
  return true;
}

bool ReadMonotonicFrequency(std::int64_t &Frequency) {
  // The clock must be readable for the frequency to mean anything.
  timespec Now;
  if (clock_gettime(CLOCK_MONOTONIC, &Now) != 0) return false;
  Frequency = NanosecondsPerSecond;
  return true;
}

TPerformanceCounterSource Source = {ReadMonotonicClock, ReadMonotonicFrequency};

}  // namespace

__attribute__((noinline)) bool QueryPerformanceCounter(std::int64_t &Count) { return Source.ReadCounter(Count); }

bool QueryPerformanceFrequency(std::int64_t &Frequency) { return Source.ReadFrequency(Frequency); }

TPerformanceCounterSource SystemPerformanceCounter() { return {ReadMonotonicClock, ReadMonotonicFrequency}; }

TPerformanceCounterSource SetPerformanceCounterSource(TPerformanceCounterSource NewSource) {
  // Handed back so that the caller can reinstall it afterwards.
  const TPerformanceCounterSource Previous = Source;
  Source = NewSource;
  return Previous;
}
