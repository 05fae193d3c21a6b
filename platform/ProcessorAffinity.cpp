/*
 * Asks the kernel which processors the calling thread may use, and lists or counts them.
 */
#include "platform/ProcessorAffinity.h"

#include <sched.h>

#include "base/errors/OSError.h"

std::vector<int> ProcessAffinityCPUs() {
  cpu_set_t Set;
  CPU_ZERO(&Set);
  if (sched_getaffinity(0, sizeof Set, &Set) != 0) RaiseLastOSError();
  std::vector<int> CPUs;
  // With 40 processors allowed, the 32 lowest numbers are kept.
  for (int Cpu = 0; Cpu < CPU_SETSIZE && CPUs.size() < MaxLogicalProcessors; ++Cpu)
    if (CPU_ISSET(Cpu, &Set)) CPUs.push_back(Cpu);
  return CPUs;
}

unsigned LogicalProcessorCount() { return static_cast<unsigned>(ProcessAffinityCPUs().size()); }
