#pragma once
// A performance counter that advances 1 ms per reading and a time-stamp
// counter that advances a fixed step per reading, so that one measurement of
// ProcessorClockHz takes no time and yields exactly Hz.

#include <atomic>
#include <cstdint>

#include "machine/SystemInfoUnit.h"

class TFakeClock {
 public:
  explicit TFakeClock(double Hz) {
    // The measured quarter second holds exactly one time-stamp reading step.
    TimeStampStep = static_cast<std::uint64_t>(Hz / 4 + 0.5);
    CounterReads = 0;
    TimeStampReads = 0;
    Counter = 0;
    TimeStamp = 0;
    Previous = InstallClockSources(&Sources);
  }
  ~TFakeClock() { InstallClockSources(Previous); }

  static inline std::atomic<int> CounterReads{0};
  static inline std::atomic<int> TimeStampReads{0};

  // Stores Hz as the measured rate.
  static void MeasureAs(double Hz) {
    ForgetProcessorClock();
    TFakeClock Clock(Hz);
    ProcessorClockHz();
  }

 private:
  static inline std::int64_t Counter = 0;
  static inline std::uint64_t TimeStamp = 0;
  static inline std::uint64_t TimeStampStep = 0;
  const TClockSources *Previous;

  static std::int64_t Frequency() { return 1000000000; }
  static std::int64_t ReadCounter() {
    ++CounterReads;
    return Counter += 1000000;
  }
  static std::uint64_t ReadStamp() {
    ++TimeStampReads;
    return TimeStamp += TimeStampStep;
  }
  static inline const TClockSources Sources = {Frequency, ReadCounter, ReadStamp};
};
