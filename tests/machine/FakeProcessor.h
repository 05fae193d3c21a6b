#pragma once
// A processor made of register dumps, installed in place of the real one for
// the lifetime of the object. A leaf not in the dump answers zeros.

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "machine/cpuid/TarvikCPUID.h"
#include "platform/ProcessorAffinity.h"

class TFakeProcessor {
 public:
  std::map<std::uint32_t, TCPUIDResult> Leaves;
  // Successive answers of leaf 2 (for more than one round); empty: Leaves[2].
  std::vector<TCPUIDResult> Leaf2Answers;
  bool HasCPUID = true;
  bool HasFPU = true;
  bool OSEnablesXMM = true;
  // A query of this leaf raises an invalid-opcode fault.
  std::uint64_t FaultingLeaf = ~std::uint64_t(0);
  // Initial APIC ID of each processor of the affinity set, by position; the
  // workers' leaf 1 answers with it in EBX bits 31..24.
  std::vector<std::uint32_t> ApicIds;
  // How long a worker's leaf-1 query takes.
  unsigned WorkerDelayMs = 0;

  std::atomic<int> WorkerQueries{0};
  std::atomic<int> WorkersBusy{0};

  explicit TFakeProcessor(std::map<std::uint32_t, TCPUIDResult> Dump) : Leaves(std::move(Dump)) {
    AffinityCPUs = ProcessAffinityCPUs();
    Owner = std::this_thread::get_id();
    Active = this;
    Previous = InstallProcessorAccess(&Access);
  }

  ~TFakeProcessor() {
    // A worker abandoned by a time-out still uses this object: let it end.
    while (WorkersBusy.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    InstallProcessorAccess(Previous);
    Active = nullptr;
  }

  TFakeProcessor(const TFakeProcessor &) = delete;
  TFakeProcessor &operator=(const TFakeProcessor &) = delete;

  void SetBrand(const std::string &Brand) {
    char Bytes[48] = {};
    std::memcpy(Bytes, Brand.data(), Brand.size() < 48 ? Brand.size() : 48);
    for (int I = 0; I < 3; ++I) {
      TCPUIDResult R;
      std::memcpy(&R, Bytes + 16 * I, 16);
      Leaves[0x80000002 + I] = R;
    }
  }

 private:
  static inline TFakeProcessor *Active = nullptr;
  std::vector<int> AffinityCPUs;
  std::thread::id Owner;
  unsigned Leaf2Calls = 0;
  const TProcessorAccess *Previous = nullptr;

  static TCPUIDResult Query(std::uint32_t Leaf) {
    TFakeProcessor &Self = *Active;
    if (Leaf == Self.FaultingLeaf) __builtin_trap();
    if (std::this_thread::get_id() != Self.Owner) return Self.WorkerQuery(Leaf);
    if (Leaf == 2 && !Self.Leaf2Answers.empty())
      return Self.Leaf2Answers[Self.Leaf2Calls++ % Self.Leaf2Answers.size()];
    return Self.Answer(Leaf);
  }

  TCPUIDResult Answer(std::uint32_t Leaf) const {
    auto Found = Leaves.find(Leaf);
    return Found == Leaves.end() ? TCPUIDResult{0, 0, 0, 0} : Found->second;
  }

  // A query from a worker pinned to one processor of the affinity set.
  TCPUIDResult WorkerQuery(std::uint32_t Leaf) {
    ++WorkersBusy;
    ++WorkerQueries;
    if (WorkerDelayMs != 0) std::this_thread::sleep_for(std::chrono::milliseconds(WorkerDelayMs));
    TCPUIDResult R = Answer(Leaf);
    if (Leaf == 1) {
      const int Cpu = sched_getcpu();
      std::uint32_t Apic = 0;
      for (size_t I = 0; I < AffinityCPUs.size() && I < ApicIds.size(); ++I)
        if (AffinityCPUs[I] == Cpu) Apic = ApicIds[I];
      R.EBX = (R.EBX & 0x00FFFFFF) | (Apic << 24);
    }
    --WorkersBusy;
    return R;
  }

  static bool FakeHasCPUID() { return Active->HasCPUID; }
  static bool FakeHasFPU() { return Active->HasFPU; }
  static void FakeSSEInstruction() {
    if (!Active->OSEnablesXMM) __builtin_trap();
  }

  const TProcessorAccess Access = {Query, FakeHasCPUID, FakeHasFPU, FakeSSEInstruction};
};

// Restricts the calling thread (and so the threads it creates and the
// process's affinity set as this program reads it) to the first Count
// processors of its set; restores the old set at the end.
// Tests whose cases need two processors skip with the reason on one.
#define SKIP_WITHOUT_TWO_CPUS()                                              \
  if (ProcessAffinityCPUs().size() < 2)                                      \
  GTEST_SKIP() << "the affinity set has one CPU; these cases need two"

class TAffinityLimit {
 public:
  explicit TAffinityLimit(unsigned Count) {
    sched_getaffinity(0, sizeof Saved, &Saved);
    const std::vector<int> CPUs = ProcessAffinityCPUs();
    Available = CPUs.size() >= Count;
    if (!Available) return;
    cpu_set_t Limited;
    CPU_ZERO(&Limited);
    for (unsigned I = 0; I < Count; ++I) CPU_SET(CPUs[I], &Limited);
    sched_setaffinity(0, sizeof Limited, &Limited);
  }
  ~TAffinityLimit() { sched_setaffinity(0, sizeof Saved, &Saved); }
  bool Available;

 private:
  cpu_set_t Saved;
};
