#include <atomic>

#include "machine/SystemInfoUnit.h"
#include "base/errors/OSError.h"
#include "platform/PerformanceCounter.h"

namespace {

// The performance counter, with a failed read raised as the OS error.
std::int64_t CounterFrequency() {
  std::int64_t Frequency = 0;
  if (!QueryPerformanceFrequency(Frequency)) RaiseLastOSError();
  return Frequency;
}

std::int64_t CounterNow() {
  std::int64_t Count = 0;
  if (!QueryPerformanceCounter(Count)) RaiseLastOSError();
  return Count;
}

std::atomic<const TClockSources *> InstalledSources{&SystemClockSources};

// The clock cache: touched only by the main thread.
double MeasuredRate = 0;
bool Measured = false;

}  // namespace

const TClockSources SystemClockSources = {CounterFrequency, CounterNow, ReadTimeStamp};

const TClockSources *InstallClockSources(const TClockSources *Sources) { return InstalledSources.exchange(Sources); }

void ForgetProcessorClock() {
  Measured = false;
  MeasuredRate = 0;
}

std::uint64_t ReadTimeStamp() {
  std::uint32_t Low, High;
  asm volatile("rdtsc" : "=a"(Low), "=d"(High));
  return (static_cast<std::uint64_t>(High) << 32) | Low;
}

double ProcessorClockHz() {
  if (Measured) return MeasuredRate;
  const TClockSources &Clock = *InstalledSources.load();
  const std::int64_t Freq = Clock.PerformanceFrequency();
  if (Freq <= 0) RaiseOSError(0);

  // Half a second of spin first, so that the processor has left any
  // power-saving clock before the measurement starts.
  std::int64_t Start = Clock.PerformanceCounter();
  while (Clock.PerformanceCounter() < Start + Freq / 2) {
  }

  Start = Clock.PerformanceCounter();
  const std::uint64_t T0 = Clock.TimeStamp();
  std::int64_t Now;
  do Now = Clock.PerformanceCounter();
  while (Now < Start + Freq / 4);
  const std::uint64_t T1 = Clock.TimeStamp();

  const std::int64_t Ticks = static_cast<std::int64_t>(T1 - T0) * Freq;
  MeasuredRate = static_cast<double>(Ticks) / static_cast<double>(Now - Start);
  Measured = true;
  return MeasuredRate;
}
