#include "platform/CallingContract.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t TrapFlag = 1u << 8;
constexpr std::uint32_t DirectionFlag = 1u << 10;
constexpr std::uint32_t AlignmentCheckFlag = 1u << 18;
constexpr std::uint32_t KeptFlags = TrapFlag | DirectionFlag | AlignmentCheckFlag;

// MXCSR bits 0..5 are sticky exception flags, which any SSE arithmetic may
// set; the rest (DAZ, masks, rounding, FZ) is the part a routine must keep.
constexpr std::uint32_t MxcsrControl = 0xFFC0;

struct TCallingState {
  std::uint32_t Flags;         // EFLAGS, TF, DF and AC only
  std::uint16_t ControlWord;   // x87
  unsigned StackTop;           // x87 status word bits 11..13
  std::uint8_t UsedRegisters;  // x87 tags in FXSAVE's form: a bit per register in use
  std::uint32_t Mxcsr;
};

// The FXSAVE image's fields that matter here, by their byte offsets.
struct alignas(16) TFxsaveArea {
  unsigned char Bytes[512];
  template <class T>
  T At(int Offset) const {
    T Value;
    std::memcpy(&Value, Bytes + Offset, sizeof Value);
    return Value;
  }
};

// Until a region records its own, the state every Linux process starts
// with: flags clear, all x87 exceptions masked in extended precision, an
// empty stack, all SSE exceptions masked.
constexpr TCallingState StartState = {0, 0x037F, 0, 0, 0x1F80};

thread_local TCallingState Recorded = StartState;
thread_local bool DirectionFlagFound = false;

std::uint32_t ReadFlags() {
  std::uint32_t Flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
  return Flags;
}

void WriteFlags(std::uint32_t Flags) { asm volatile("pushl %0\n\tpopfl" : : "r"(Flags) : "cc", "memory"); }

// FXSAVE reads the x87 words and MXCSR without changing them (FNSTENV would
// mask every x87 exception) and without waiting for a pending exception.
TCallingState CurrentState() {
  TFxsaveArea Area;
  asm volatile("fxsave %0" : "=m"(Area));
  TCallingState State;
  State.Flags = ReadFlags() & KeptFlags;
  State.ControlWord = Area.At<std::uint16_t>(0);
  State.StackTop = (Area.At<std::uint16_t>(2) >> 11) & 7;
  State.UsedRegisters = Area.At<std::uint8_t>(4);
  State.Mxcsr = Area.At<std::uint32_t>(24);
  return State;
}

// An empty x87 stack with the recorded control word and top; the pending
// exceptions of the status word go with it.
void ResetX87(const TCallingState &To) {
  asm volatile("fninit\n\tfldcw %0"
               :
               : "m"(To.ControlWord)
               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  for (unsigned Top = 0; Top != To.StackTop; Top = (Top + 1) & 7) asm volatile("fincstp");
}

void Add(std::string &Changes, const char *Change) {
  if (!Changes.empty()) Changes += ", ";
  Changes += Change;
}

void AddFlag(std::string &Changes, const TCallingState &Now, std::uint32_t Flag, const char *Name) {
  if ((Now.Flags & Flag) == (Recorded.Flags & Flag)) return;
  Add(Changes, (std::string(Name) + ((Now.Flags & Flag) != 0 ? " set" : " cleared")).c_str());
}

}  // namespace

void RecordCallingContract() {
  Recorded = CurrentState();
  DirectionFlagFound = false;
}

std::string CheckAndRestoreCallingContract() {
  // Before anything else: a set AC would fault the next unaligned access,
  // a set DF the next string instruction.
  const std::uint32_t Flags = ReadFlags();
  asm volatile("cld" : : : "cc");
  if ((Flags & AlignmentCheckFlag) != 0) WriteFlags(Flags & ~(AlignmentCheckFlag | DirectionFlag));
  TCallingState Now = CurrentState();
  Now.Flags = Flags & KeptFlags;
  if (DirectionFlagFound) Now.Flags |= DirectionFlag;
  DirectionFlagFound = false;

  std::string Changes;
  AddFlag(Changes, Now, DirectionFlag, "direction flag");
  AddFlag(Changes, Now, AlignmentCheckFlag, "alignment-check flag");
  AddFlag(Changes, Now, TrapFlag, "trap flag");
  if (Now.Flags != Recorded.Flags) WriteFlags((ReadFlags() & ~KeptFlags) | Recorded.Flags);

  const bool StackChanged = Now.UsedRegisters != Recorded.UsedRegisters || Now.StackTop != Recorded.StackTop;
  if (Now.ControlWord != Recorded.ControlWord) Add(Changes, "x87 control word changed");
  if (StackChanged)
    Add(Changes, Recorded.UsedRegisters == 0 && Now.UsedRegisters != 0 ? "x87 stack not empty" : "x87 stack changed");
  if (Now.ControlWord != Recorded.ControlWord || StackChanged) ResetX87(Recorded);

  if ((Now.Mxcsr & MxcsrControl) != (Recorded.Mxcsr & MxcsrControl)) {
    Add(Changes, "MXCSR changed");
    const std::uint32_t Mxcsr = (Now.Mxcsr & ~MxcsrControl) | (Recorded.Mxcsr & MxcsrControl);
    asm volatile("ldmxcsr %0" : : "m"(Mxcsr));
  }
  return Changes;
}

void EnforceCallingContract() {
  const std::string Changes = CheckAndRestoreCallingContract();
  if (!Changes.empty()) throw ECallingContract(Changes);
}

void ClearDirectionFlag() {
  if ((ReadFlags() & DirectionFlag) == 0) return;
  asm volatile("cld" : : : "cc");
  DirectionFlagFound = true;
}
