// The instructions that identification executes on the real processor:
// CPUID, the EFLAGS bit-21 probe, the x87 probe and one SSE instruction.

#include <atomic>

#include "machine/cpuid/TarvikCPUID.h"

namespace {

TCPUIDResult HardwareCPUID(std::uint32_t Leaf) {
  TCPUIDResult R;
  asm volatile("cpuid"
               : "=a"(R.EAX), "=b"(R.EBX), "=c"(R.ECX), "=d"(R.EDX)
               : "a"(Leaf), "b"(0), "c"(0), "d"(0));
  return R;
}

// Inverts EFLAGS bit 21 (ID); the instruction exists when the change sticks.
// The original flags are restored afterwards.
bool HardwareHasCPUID() {
  std::uint32_t Changed;
  asm volatile(
      "pushfl\n\t"
      "popl %%eax\n\t"
      "movl %%eax, %%ecx\n\t"
      "xorl $0x200000, %%eax\n\t"
      "pushl %%eax\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %%eax\n\t"
      "pushl %%ecx\n\t"
      "popfl\n\t"
      "xorl %%ecx, %%eax\n\t"
      "andl $0x200000, %%eax"
      : "=&a"(Changed)
      :
      : "ecx", "cc");
  return Changed != 0;
}

// FNINIT clears the status word and sets the control word to 0x037F on a
// working unit; without one the preset status value stays.
bool HardwareHasFPU() {
  std::uint16_t Status = 0x5A5A;
  asm volatile("fninit\n\tfnstsw %0" : "+m"(Status) : : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)",
               "st(6)", "st(7)");
  if (Status != 0) return false;
  std::uint16_t Control = 0;
  asm volatile("fnstcw %0" : "=m"(Control));
  return (Control & 0x103F) == 0x3F;
}

// The bitwise AND of XMM0 with itself leaves XMM0 unchanged; it raises an
// invalid-opcode fault when the OS has not enabled the XMM registers.
void HardwareSSEInstruction() { asm volatile("andps %%xmm0, %%xmm0" : : : "memory"); }

std::atomic<const TProcessorAccess *> InstalledProcessor{&HardwareProcessor};

}  // namespace

const TProcessorAccess HardwareProcessor = {HardwareCPUID, HardwareHasCPUID, HardwareHasFPU,
                                            HardwareSSEInstruction};

const TProcessorAccess *InstallProcessorAccess(const TProcessorAccess *Access) {
  return InstalledProcessor.exchange(Access);
}

TCPUIDResult ExecuteCPUID(std::uint32_t Leaf) { return InstalledProcessor.load()->Query(Leaf); }

bool ProbeCPUID() { return InstalledProcessor.load()->HasCPUID(); }

bool ProbeFPU() { return InstalledProcessor.load()->HasFPU(); }

void ExecuteSSEInstruction() { InstalledProcessor.load()->ExecuteSSEInstruction(); }
