/*
 * Checks the logical processor, thread and core counts derived from register dumps and from worker
 * threads that read their APIC IDs. Each table row narrows the affinity set, installs a fake
 * processor and runs either the AMD or the other counting routine. Further tests cover a worker
 * that answers too late and the real machine.
 */
#include <gtest/gtest.h>

#include "machine/SystemInfoUnit.h"
#include "base/errors/OSError.h"
#include "tests/machine/FakeProcessor.h"
#include "tests/machine/ProcessorDumps.h"

namespace {

struct TCountsCase {
  const char *Name;
  TRegisterDump Dump;
  bool AMDPath;
  unsigned Processors;
  std::vector<std::uint32_t> ApicIds;
  std::uint32_t ThreadsPerCore, CoresPerPackage;
  // Compared with the fake's count of CPUID queries made off the owner thread, so 2 means one
  // query for each of two processors.
  int WorkersStarted;
};


// Clears bit 28 of leaf 1's EDX in a copy: 0xBFEBFBFF becomes 0xAFEBFBFF, and the other leaves
// stay readable.
TRegisterDump WithoutHTT(TRegisterDump Dump) {
  Dump[1].EDX &= ~(1u << 28);
  return Dump;
}

}  // namespace

TEST(ProcessorCounts, FromIdentificationAndPinnedWorkers) {
  TRegisterDump AMDWithoutLeaf8 = Athlon64X2Toledo();
  // Lowers the highest extended leaf reported; leaf 0x80000008 stays in the dump but must not be
  // used, so one core is expected.
  AMDWithoutLeaf8[0x80000000].EAX = 0x80000007;
  TRegisterDump AMDMoreCoresThanLogical = Athlon64X2Toledo();
  AMDMoreCoresThanLogical[1].EBX = 0x00010800;
  TRegisterDump AMDTwoThreadsPerCore = Athlon64X2Toledo();
  // Bits 23..16 now give four logical processors against two cores, hence two threads per core.
  AMDTwoThreadsPerCore[1].EBX = 0x00040800;

  // APIC IDs 0 and 1 differ only in the lowest bit and count as two threads of one core; 0 and 2
  // count as one thread per core.
  const TCountsCase Cases[] = {
      {"HTT, two threads, sibling with an odd APIC ID", Pentium4Northwood(), false, 2, {0, 1}, 2, 1, 2},
      {"HTT, second thread off: the OS sees one processor", Pentium4Northwood(), false, 1, {0}, 1, 1, 1},
      {"HTT, two threads on even APIC IDs", Pentium4Northwood(), false, 2, {0, 2}, 1, 1, 2},
      {"two cores without threads", Core2Conroe(), false, 2, {0, 1}, 1, 2, 0},
      {"HTT clear: cores still from leaf 4", WithoutHTT(Core2Conroe()), false, 1, {0}, 1, 2, 0},
      {"HTT clear, no leaf 4", PentiumMDothan(), false, 1, {0}, 1, 1, 0},
      {"AMD two cores", Athlon64X2Toledo(), true, 2, {0, 1}, 1, 2, 0},
      {"AMD below leaf 0x80000008", AMDWithoutLeaf8, true, 2, {0, 1}, 1, 1, 0},
      {"AMD HTT clear", WithoutHTT(Athlon64X2Toledo()), true, 1, {0}, 1, 1, 0},
      {"AMD more cores than logical processors", AMDMoreCoresThanLogical, true, 1, {0}, 1, 2, 0},
      {"AMD two threads per core", AMDTwoThreadsPerCore, true, 2, {0, 1}, 2, 2, 2},
  };
  SKIP_WITHOUT_TWO_CPUS();
  for (const TCountsCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Must precede the fake, which reads the affinity set when built to match APIC IDs to
    // processors by position.
    TAffinityLimit Limit(Case.Processors);
    if (!Limit.Available) {
      ADD_FAILURE() << "needs " << Case.Processors << " processors in the affinity set";
      continue;
    }
    TFakeProcessor Processor(Case.Dump);
    Processor.ApicIds = Case.ApicIds;
    // Every expected count is at least 1, so a field left unset fails.
    TProcessorCounts Counts{0, 0, 0};
    if (Case.AMDPath)
      CountProcessorsAMD(Counts);
    else
      CountProcessorsOther(Counts);
    EXPECT_EQ(Counts.LogicalCPUs, Case.Processors);
    EXPECT_EQ(Counts.ThreadsPerCore, Case.ThreadsPerCore);
    EXPECT_EQ(Counts.CoresPerPackage, Case.CoresPerPackage);
    EXPECT_EQ(Processor.WorkerQueries.load(), Case.WorkersStarted);
  }
}

TEST(ProcessorCounts, AWorkerPastTheDeadlineIsAnOSError) {
  TAffinityLimit Limit(1);
  // This dump takes the path that starts workers; with HTT clear there would be no worker to be
  // late.
  TFakeProcessor Processor(Pentium4Northwood());
  Processor.WorkerDelayMs = 1500;
  TProcessorCounts Counts;
  try {
    CountProcessorsOther(Counts);
    FAIL() << "no error";
  } catch (const EOSError &Error) {
    EXPECT_EQ(std::string(Error.what()).rfind("System Error.  Code: ", 0), 0u) << Error.what();
  }
  // The late worker still ends normally (the fake waits for it).
}

TEST(ProcessorCounts, ThisMachine) {
  TProcessorCounts Counts;
  const std::string Vendor = [] {
    const TCPUIDResult R = ExecuteCPUID(0);
    // The thirteenth byte stays zero and ends the twelve-character vendor text.
    char Text[13] = {};
    std::memcpy(Text, &R.EBX, 4);
    std::memcpy(Text + 4, &R.EDX, 4);
    std::memcpy(Text + 8, &R.ECX, 4);
    return std::string(Text);
  }();
  if (Vendor == "AuthenticAMD")
    CountProcessorsAMD(Counts);
  else
    CountProcessorsOther(Counts);
  std::printf("%s: %u logical CPUs, %u threads per core, %u cores per package\n", Vendor.c_str(), Counts.LogicalCPUs,
              Counts.ThreadsPerCore, Counts.CoresPerPackage);
  // Only this count can be known beforehand; the other two depend on the machine, so they get just
  // a lower bound.
  EXPECT_EQ(Counts.LogicalCPUs, ProcessAffinityCPUs().size());
  EXPECT_GE(Counts.ThreadsPerCore, 1u);
  EXPECT_GE(Counts.CoresPerPackage, 1u);
}
