#include "platform/OtherThreadsTime.h"

#include <time.h>

namespace {

long long Nanoseconds(clockid_t Clock) {
  timespec At{};
  if (clock_gettime(Clock, &At) != 0) return 0;
  return static_cast<long long>(At.tv_sec) * 1000000000LL + At.tv_nsec;
}

// The thread's own time read on both sides of the process's: their mean
// leaves about a microsecond of this thread's time in the difference.
long long SystemOtherThreadsTime() {
  const long long OwnBefore = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
  const long long Process = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const long long Own = (OwnBefore + Nanoseconds(CLOCK_THREAD_CPUTIME_ID)) / 2;
  return Process > Own ? Process - Own : 0;
}

TOtherThreadsTimeSource Source = SystemOtherThreadsTime;

}  // namespace

long long OtherThreadsTime() { return Source(); }

TOtherThreadsTimeSource SetOtherThreadsTimeSource(TOtherThreadsTimeSource Value) {
  const TOtherThreadsTimeSource Old = Source;
  Source = Value != nullptr ? Value : SystemOtherThreadsTime;
  return Old;
}
