/*
 * Tests how a clock rate is measured, stored and forgotten, through replaceable counter sources. A
 * fake clock makes the expected rate exact, a throwing counter shows that a failed measurement
 * leaves no rate behind, and the last test uses the real counters. Each test forgets the stored
 * rate first, since a leftover one would be returned without measuring.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "machine/SystemInfoUnit.h"
#include "tests/machine/FakeClock.h"

TEST(ProcessorClockHz, MeasuresOnceThenReturnsTheStoredRate) {
  ForgetProcessorClock();
  // The stamp step is 2400e6 / 4 = 600,000,000, so two stamp readings a quarter second apart give
  // exactly 2400e6.
  TFakeClock Clock(2400e6);
  EXPECT_DOUBLE_EQ(ProcessorClockHz(), 2400e6);
  EXPECT_EQ(TFakeClock::TimeStampReads.load(), 2);
  EXPECT_GE(TFakeClock::CounterReads.load(), 750);
  const int Reads = TFakeClock::CounterReads.load();
  EXPECT_DOUBLE_EQ(ProcessorClockHz(), 2400e6);
  EXPECT_EQ(TFakeClock::CounterReads.load(), Reads) << "a second call measured again";
  EXPECT_EQ(TFakeClock::TimeStampReads.load(), 2);
  ForgetProcessorClock();
}

namespace {
std::int64_t FailingCounter() { throw std::runtime_error("counter failed"); }
std::int64_t Nanoseconds() { return 1000000000; }
}  // namespace

TEST(ProcessorClockHz, AFailedMeasurementStoresNothing) {
  ForgetProcessorClock();
  const TClockSources Failing = {Nanoseconds, FailingCounter, ReadTimeStamp};
  const TClockSources *Previous = InstallClockSources(&Failing);
  EXPECT_THROW(ProcessorClockHz(), std::runtime_error);
  // Goes before the fake, whose destructor reinstalls whatever it found: otherwise a pointer to
  // the local Failing would stay installed.
  InstallClockSources(Previous);
  TFakeClock Clock(1000e6);
  EXPECT_DOUBLE_EQ(ProcessorClockHz(), 1000e6);
  ForgetProcessorClock();
}

// The real rate beside what the kernel reports (frequency scaling and
// virtualisation make the two differ, so nothing is asserted on the value).
TEST(ProcessorClockHz, ThisMachine) {
  ForgetProcessorClock();
  const double Hz = ProcessorClockHz();
  std::string Reported = "unknown";
  std::ifstream CpuInfo("/proc/cpuinfo");
  for (std::string Line; std::getline(CpuInfo, Line);)
    if (Line.rfind("cpu MHz", 0) == 0) {
      Reported = Line.substr(Line.find(':') + 2);
      break;
    }
  std::printf("time-stamp counter %.1f MHz; /proc/cpuinfo says %s MHz\n", Hz / 1e6, Reported.c_str());
  EXPECT_GT(Hz, 0);
  EXPECT_EQ(ProcessorClockHz(), Hz);
}
