/*
 * Fills a pair of scheduler counts through a replaceable function pointer. The default reader
 * takes one from getrusage and the other from the whole text of /proc/stat, which it passes to the
 * parser.
 */
#include "platform/SchedulingCounts.h"

#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void ReadSystemCounts(int Cpu, TSchedulingCounts &Counts) {
  // Cleared first, so an early return leaves zeros and not the caller's old counts.
  Counts = TSchedulingCounts{};
  rusage Usage{};
  if (getrusage(RUSAGE_THREAD, &Usage) == 0) Counts.InvoluntarySwitches = Usage.ru_nivcsw;
  std::FILE *Stat = std::fopen("/proc/stat", "r");
  if (Stat == nullptr) return;
  std::string Text;
  char Buffer[4096];
  std::size_t Read = 0;
  while ((Read = std::fread(Buffer, 1, sizeof Buffer, Stat)) > 0) Text.append(Buffer, Read);
  std::fclose(Stat);
  Counts.StealTicks = StealTicksOf(Text.c_str(), Cpu);
}

TSchedulingCountsSource Source = ReadSystemCounts;

}  // namespace

long long StealTicksOf(const char *ProcStat, int Cpu) {
  // "cpuN user nice system idle iowait irq softirq steal ...": the eighth number.
  const std::string Tag = "\ncpu" + std::to_string(Cpu) + " ";
  // The newline in front lets the tag match on the text's first line too; the tag's closing space
  // keeps cpu1 from matching cpu10.
  const std::string Text = std::string("\n") + ProcStat;
  const std::size_t At = Text.find(Tag);
  if (At == std::string::npos) return 0;
  const char *Field = Text.c_str() + At + Tag.size();
  long long Value = 0;
  for (int Index = 0; Index < 8; ++Index) {
    char *End = nullptr;
    Value = std::strtoll(Field, &End, 10);
    // No digits where a number is due: the line has fewer than eight.
    if (End == Field) return 0;
    Field = End;
  }
  return Value;
}

int CurrentCpu() { return sched_getcpu(); }

void ReadSchedulingCounts(int Cpu, TSchedulingCounts &Counts) { Source(Cpu, Counts); }


TSchedulingCountsSource SetSchedulingCountsSource(TSchedulingCountsSource NewSource) {
  const TSchedulingCountsSource Old = Source;
  Source = NewSource;
  return Old;
}
