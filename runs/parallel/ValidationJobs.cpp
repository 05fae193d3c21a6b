/*
 * Settles a run's job count; a processor count of zero still gives one job, so the result is never
 * zero.
 */
#include "runs/parallel/ValidationJobs.h"

#include "harness/context/RunContext.h"
#include "platform/ProcessorAffinity.h"

std::function<void(int Position, pid_t Worker)> ValidationWorkerStarted;

unsigned ValidationJobs(const TRunContext &Context) {
  if (Context.WorkerProgram.empty()) return 1;
  if (Context.Jobs != 0) return Context.Jobs;
  const unsigned CPUs = LogicalProcessorCount();
  return CPUs == 0 ? 1 : CPUs;
}
