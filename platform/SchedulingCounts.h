#pragma once
// What the scheduler did to the calling thread: how often it was preempted
// (involuntary context switches, getrusage) and how much time the hypervisor
// stole from a CPU (its steal ticks in /proc/stat). Read before and after a
// timed run; a rise in either means the run did not have its CPU to itself.
//
//   TSchedulingCounts Before, After;
//   ReadSchedulingCounts(Cpu, Before);  ...  ReadSchedulingCounts(Cpu, After);

struct TSchedulingCounts {
  long InvoluntarySwitches = 0;
  long long StealTicks = 0;
};

// The calling thread's involuntary switches and the steal ticks of Cpu. A
// count that cannot be read is 0 (a machine without steal accounting, a
// missing /proc), so it never marks a run.
void ReadSchedulingCounts(int Cpu, TSchedulingCounts &Counts);

// Where ReadSchedulingCounts reads from; tests replace it with a fake.
using TSchedulingCountsSource = void (*)(int Cpu, TSchedulingCounts &Counts);
// Installs Source and returns the one it replaces.
TSchedulingCountsSource SetSchedulingCountsSource(TSchedulingCountsSource Source);

// The CPU the calling thread runs on (-1 when unknown).
int CurrentCpu();

// The steal ticks of Cpu in the text of /proc/stat, or 0 without its line.
long long StealTicksOf(const char *ProcStat, int Cpu);
