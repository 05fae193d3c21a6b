/*
 * Holds the job count and the worker program for the whole process. Without a program the answer
 * is one job, whatever count was set.
 */
#include "runs/parallel/ValidationJobs.h"

#include "platform/ProcessorAffinity.h"

namespace {
unsigned ChosenJobs = 0;
// Built at its first use, so static initializers elsewhere can already call the setter.
std::string &WorkerProgram() {
  static std::string Program;
  return Program;
}
}  // namespace

std::function<void(int Position, pid_t Worker)> ValidationWorkerStarted;

unsigned ValidationJobs() {
  if (WorkerProgram().empty()) return 1;
  if (ChosenJobs != 0) return ChosenJobs;
  const unsigned CPUs = LogicalProcessorCount();
  return CPUs == 0 ? 1 : CPUs;
}

void SetValidationJobs(unsigned Jobs) { ChosenJobs = Jobs; }

const std::string &ValidationWorkerProgram() { return WorkerProgram(); }

void SetValidationWorkerProgram(const std::string &Program) { WorkerProgram() = Program; }
