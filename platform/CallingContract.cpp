#include "platform/CallingContract.h"

#include <cstdint>

#include "platform/Format.h"

namespace {

constexpr std::uint32_t DirectionFlag = 1u << 10;
constexpr std::uint32_t AlignmentCheckFlag = 1u << 18;
constexpr std::uint16_t DefaultX87ControlWord = 0x037F;  // all masked, extended precision, nearest
constexpr std::uint16_t EmptyTagWord = 0xFFFF;
constexpr std::uint32_t DefaultMXCSR = 0x1F80;            // all masked, nearest
constexpr std::uint32_t MXCSRExceptionFlags = 0x3F;       // sticky flags, set by ordinary arithmetic too

void Add(std::string &Text, const std::string &What) {
  if (!Text.empty()) Text += ", ";
  Text += What;
}

// The x87 environment as FNSTENV stores it in 32-bit protected mode.
struct TX87Environment {
  std::uint32_t ControlWord, StatusWord, TagWord, Rest[4];
};

}  // namespace

std::string CheckAndRestoreCallingContract() {
  std::string Changed;

  // Clear the flags before anything else runs: with AC set, the C library's
  // own unaligned accesses would fault.
  std::uint32_t Flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
  if (Flags & (DirectionFlag | AlignmentCheckFlag))
    asm volatile("pushfl\n\tandl %0, (%%esp)\n\tpopfl" : : "i"(~(DirectionFlag | AlignmentCheckFlag)) : "cc", "memory");
  if (Flags & DirectionFlag) Add(Changed, "direction flag set");
  if (Flags & AlignmentCheckFlag) Add(Changed, "alignment-check flag set");

  TX87Environment Env;
  asm volatile("fnstenv %0" : "=m"(Env));
  const std::uint16_t Control = static_cast<std::uint16_t>(Env.ControlWord);
  const unsigned Top = (Env.StatusWord >> 11) & 7;
  const std::uint16_t Tags = static_cast<std::uint16_t>(Env.TagWord);
  if (Control != DefaultX87ControlWord) Add(Changed, Format("x87 control word 0x%.4x", static_cast<unsigned>(Control)));
  if (Top != 0 || Tags != EmptyTagWord) Add(Changed, "x87 stack not empty");
  if (Control != DefaultX87ControlWord || Top != 0 || Tags != EmptyTagWord) {
    const std::uint16_t Default = DefaultX87ControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(Default));
  } else {
    asm volatile("fldenv %0" : : "m"(Env));  // FNSTENV masked the exceptions; put the word back
  }

  if (__builtin_cpu_supports("sse")) {
    std::uint32_t MXCSR;
    asm volatile("stmxcsr %0" : "=m"(MXCSR));
    if ((MXCSR & ~MXCSRExceptionFlags) != DefaultMXCSR) {
      Add(Changed, Format("MXCSR 0x%.4x", static_cast<unsigned>(MXCSR)));
      const std::uint32_t Default = DefaultMXCSR;
      asm volatile("ldmxcsr %0" : : "m"(Default));
    }
  }
  return Changed;
}
