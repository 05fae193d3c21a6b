#pragma once
// The timed loop shared by the benchmarks and the ranking: Count runs of a
// workload, each between two reads of the performance counter, under one
// fault guard, each run's loop on the private call stack.
//
//   TimeWorkloadRuns(Workload, Runs, BenchmarkRuns);   // Runs[i]: counts of run i
//
// Nothing but the workload loop runs between the two reads. After the
// guarded region, once, everything the candidate may have changed is put
// back (calling contract, canaries, the workload's strings) and then judged:
// a fault, no return, a system call, a broken contract or written strings
// raise an ECandidateFailure (the candidate's verdict); the counter's
// failures ("QueryPerformanceCounter failed", "Tick counter wrapped around")
// are the harness's errors. WorkloadLastResults are reset first and hold the
// last pair's results after. Runs must hold Count values and live outside
// the call (a fault's jump skips nothing it owns).

#include <cstdint>
#include <vector>

#include "harness/benchmark/WorkloadLoop.h"
#include "platform/FaultGuard.h"

class TRunProgress;

// The last pair's results disagree with the reference's signs: the
// routine answered otherwise while timed.
class EWrongTimedResult : public ECandidateFailure {
 public:
  EWrongTimedResult() : ECandidateFailure("Wrong result in the timed loop") {}
};

//
// With a channel (Turns), the runs pause between two timed runs when it
// wants a turn (harness/context/RunProgress.h: a stop asked for, a pulse
// due): the guarded region ends there, everything is put back and judged as
// after the last run, then the channel pulses (the window repaints) and a
// stop asked for ends the runs with ERunStopped; the next run starts a new
// guarded region. Nothing changes inside a timed run.
//
// Where the channel says the runs share their CPU with the window thread
// (SharesCpu: one CPU, the window woken by its input), a run during which
// another thread of the program ran for more than SharedRunNanoseconds
// (platform/OtherThreadsTime.h; on one CPU it ran on this one) is marked
// false in Clean (Count flags, when given): it gives no figure. The runs are
// not made again for it (a long run meets an input more often than a short
// one, so runs made again would favour short ones); only where none of them
// had the CPU to itself the last runs again, at most MaxRunsAgain times
// (where the window repaints more often than a run lasts, no run can be
// clean: the fastest of all then gives the figure). The
// window may so repaint at once while the figures come from runs that had
// the CPU to themselves. Returns the preemptions of the runs so marked (the
// frame's scheduling verdict does not count them). Where the body runs in
// a thread the channel's pulsing thread watches, a Stop abandons the run
// under way (the fault guard's jump, everything put back as after a fault)
// and the runs end with ERunStopped.
constexpr long long SharedRunNanoseconds = 20000;
constexpr int MaxRunsAgain = 3;
long TimeWorkloadRuns(const TWorkloadShape &Workload, std::int64_t *Runs, int Count,
                      const TRunProgress *Turns = nullptr, bool *Clean = nullptr);

// The same for a profile's point (RunPointCalls): its two strings are kept
// and put back as a workload's entries are.
void TimePointRuns(const TPointShape &Point, std::int64_t *Runs, int Count);

// The check TimeWorkloadRuns makes last: WorkloadLastResults against the
// reference's signs of the workload's last pair (forward, reverse). A
// routine that answers otherwise while timed (it may know the loop by its
// return address) gets no figure. Two comparisons after the frame, nothing
// in it. Raises EWrongTimedResult.
void CheckTimedResults(const TWorkloadShape &Workload);

// In a candidate worker, from StartTimedDigest(Number) to TakeTimedDigest,
// every timed run of a workload goes through RunCheckedWorkloadPairs: the
// same calls, each result's sign folded into one digest carried across all
// runs (harness/benchmark/TimedDigest.h), starting from Number with the key
// DigestKey(Number). The worker sends the digest; the program works out
// the reference's own and gives a routine whose digest differs (a wrong
// answer anywhere in its timed calls, a run cut short) no figure. Built-in
// entries never take this loop: their figures stay as they always were.
// One thread at a time (the digest's words are the loop's own).
void StartTimedDigest(std::uint32_t Number);
std::uint32_t TakeTimedDigest();
