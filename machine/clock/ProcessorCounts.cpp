/*
 * Derives logical processors, threads per core and cores per package from CPUID leaves. Both
 * counting functions start with one thread and one core and refine these only as far as the
 * reported leaves allow, so an early return still leaves usable counts. A thread count above one
 * is kept only when workers pinned across the affinity set find an odd APIC ID.
 */
#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/PinnedWorkers.h"
#include "platform/ProcessorAffinity.h"

namespace {

constexpr unsigned SiblingWaitMs = 1000;

bool HyperThreadingFlag(const TCPUIDResult &Leaf1) { return (Leaf1.EDX >> 28) & 1; }

std::uint32_t LogicalPerPackage(const TCPUIDResult &Leaf1) { return (Leaf1.EBX >> 16) & 0xFF; }

void StartCounts(TProcessorCounts &Counts) {
  Counts.LogicalCPUs = LogicalProcessorCount();
  Counts.ThreadsPerCore = 1;
  Counts.CoresPerPackage = 1;
}

// More than one thread per core counts only when a sibling thread is running.
void ConfirmThreads(TProcessorCounts &Counts) {
  if (Counts.ThreadsPerCore > 1 && !SiblingThreadsActive(Counts)) Counts.ThreadsPerCore = 1;
}

}  // namespace

// Bits 31..24 of leaf 1's EBX describe the processor that executes the query, so the answer
// depends on the worker being pinned.
std::uint32_t ReportInitialApicId(std::uint32_t *Slot) {
  *Slot = ExecuteCPUID(1).EBX >> 24;
  return 0;
}

bool SiblingThreadsActive(const TProcessorCounts &Counts) {
  const std::vector<std::uint32_t> Slots =
      RunPinnedWorkers(Counts.LogicalCPUs, ProcessAffinityCPUs(), ReportInitialApicId, SiblingWaitMs);
  for (std::uint32_t ApicId : Slots)
    if (ApicId & 1) return true;
  return false;
}

void CountProcessorsAMD(TProcessorCounts &Counts) {
  StartCounts(Counts);
  if (ExecuteCPUID(0).EAX < 1) return;
  const TCPUIDResult Leaf1 = ExecuteCPUID(1);
  if (!HyperThreadingFlag(Leaf1)) return;
  const std::uint32_t Logical = LogicalPerPackage(Leaf1);
  if (Logical == 0) return;
  if (ExecuteCPUID(0x80000000).EAX < 0x80000008) return;
  // The field holds the core count less one: a 1 here with 4 logical processors gives 2 cores and
  // 4 / 2 = 2 threads each.
  Counts.CoresPerPackage = (ExecuteCPUID(0x80000008).ECX & 0xFF) + 1;
  Counts.ThreadsPerCore = Logical / Counts.CoresPerPackage;
  // More cores reported than logical processors: count one thread per core.
  if (Counts.ThreadsPerCore == 0) Counts.ThreadsPerCore = 1;
  ConfirmThreads(Counts);
}

void CountProcessorsOther(TProcessorCounts &Counts) {
  StartCounts(Counts);
  const std::uint32_t MaxLeaf = ExecuteCPUID(0).EAX;
  // Adding one also keeps the divisor below from being zero.
  if (MaxLeaf >= 4) Counts.CoresPerPackage = (ExecuteCPUID(4).EAX >> 26) + 1;
  if (MaxLeaf < 1) return;
  const TCPUIDResult Leaf1 = ExecuteCPUID(1);
  if (!HyperThreadingFlag(Leaf1)) return;
  Counts.ThreadsPerCore = LogicalPerPackage(Leaf1) / Counts.CoresPerPackage;
  if (Counts.ThreadsPerCore == 0) Counts.ThreadsPerCore = 1;
  ConfirmThreads(Counts);
}
