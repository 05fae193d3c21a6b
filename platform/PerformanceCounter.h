#pragma once
// The high-resolution performance counter: CLOCK_MONOTONIC in nanoseconds,
// so its frequency is 1,000,000,000 counts per second.
//
// The reads are out of line: a timed region begins right after one read
// returns and ends as the next one is called, and the compiler cannot move
// work across either.

#include <cstdint>

// The counter's current count; false when the clock cannot be read.
bool QueryPerformanceCounter(std::int64_t &Count);

// Counts per second; false when the counter is not available.
bool QueryPerformanceFrequency(std::int64_t &Frequency);

// Where the two queries read from. Tests replace it to drive the callers'
// failure paths and to feed them chosen counts.
struct TPerformanceCounterSource {
  bool (*ReadCounter)(std::int64_t &Count);
  bool (*ReadFrequency)(std::int64_t &Frequency);
};

// The clock of the system.
TPerformanceCounterSource SystemPerformanceCounter();

// Installs Source and returns the one it replaces.
TPerformanceCounterSource SetPerformanceCounterSource(TPerformanceCounterSource Source);
