// The calling contract's state: each way of breaking it is seen, named and
// undone; traps inside a guarded region become SIGTRAP faults.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "platform/CallingContract.h"
#include "platform/FaultGuard.h"
#include "tests/support/ContractBreakers.h"

// Declared by hand with C linkage, because the first test needs the routine's plain address to
// read the byte in front of it.
extern "C" int STRCOMP_CALL StrComp_RTL_IA32_1_b(const char *P1, const char *P2);

namespace {

// A row with a Signal has its Change compared too: after a fault the check must report nothing,
// hence the empty text in those rows.
struct TBreach {
  const char *Name;
  TStrCompFunction Routine;
  int Signal;          // the fault it raises inside the region, or 0
  const char *Change;  // what the check reports after a normal return
};

const TBreach Breaches[] = {
    {"keeps the contract", KeepsTheContract, 0, ""},
    {"int3", ExecutesInt3, SIGTRAP, ""},
    {"icebp", ExecutesIcebp, SIGTRAP, ""},
    {"trap flag", SetsTrapFlag, SIGTRAP, ""},
    {"jump into the padding", JumpsIntoPadding, SIGTRAP, ""},
    {"direction flag", LeavesDirectionFlagSet, 0, "direction flag set"},
    {"alignment check", LeavesAlignmentCheckSet, 0, "alignment-check flag set"},
    {"x87 exceptions unmasked", UnmasksX87Exceptions, 0, "x87 control word changed"},
    {"value on the x87 stack", LeavesX87Value, 0, "x87 stack not empty"},
    {"MXCSR rounding", ChangesMxcsr, 0, "MXCSR changed"},
};

// Work that goes wrong in a state left broken: a backward string move, an
// unaligned read, x87 and SSE arithmetic and their rounding.
bool HarnessWorkIsRight() {
  char From[64], To[64];
  for (int I = 0; I < 64; ++I) From[I] = static_cast<char>(I);
  volatile int Size = 64;
  std::memmove(To, From, Size);
  // Volatile operands make the division happen at run time, in the state under test. Third * 3 +
  // 0.5 is about 1.5, which the conversion to long must cut to 1.
  volatile double A = 1.0, B = 3.0;
  volatile double Third = A / B;
  volatile float F = 2.5f;
  volatile float G = 0.1f;
  // Rounded to nearest, 2.5f + 0.1f gives the same float as 2.6f; rounded up it would give the
  // next one, so the comparison for equality also tests the rounding mode.
  volatile float Sum = F + G;
  alignas(4) static const unsigned char Bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::uint32_t Unaligned;
  std::memcpy(&Unaligned, Bytes + 1, 4);
  return std::memcmp(From, To, 64) == 0 && Third > 0.333333 && Third < 0.333334 &&
         static_cast<long>(Third * 3 + 0.5) == 1 && Sum == 2.6f && Unaligned == 0x05040302u;
}

}  // namespace

TEST(CallingContract, EveryBreachIsSeenNamedAndUndone) {
  RecordCallingContract();
  // The byte in front of the copy is its padding: int3.
  volatile std::uintptr_t Entry = reinterpret_cast<std::uintptr_t>(StrComp_RTL_IA32_1_b);
  ASSERT_EQ(*reinterpret_cast<const unsigned char *>(Entry - 1), 0xCC);
  for (const TBreach &Breach : Breaches) {
    SCOPED_TRACE(Breach.Name);
    int Signal = 0;
    // 99 differs from the right answer, 'b' - 'B' = 98 - 66 = 32, so a call that stored nothing
    // cannot pass.
    volatile int Result = 99;
    try {
      RunGuarded([&] { Result = Breach.Routine("ab", "aB"); });
    } catch (const EProcessorFault &Fault) {
      Signal = Fault.SignalNumber;
    }
    // Checked before the first expectation, so that gtest's own code does not run in a state the
    // routine left broken.
    const std::string Change = CheckAndRestoreCallingContract();
    EXPECT_EQ(Signal, Breach.Signal);
    EXPECT_EQ(Change, Breach.Change);
    if (Breach.Signal == 0) {
      EXPECT_EQ(Result, 'b' - 'B');
    }
    EXPECT_EQ(CheckAndRestoreCallingContract(), "");
    EXPECT_TRUE(HarnessWorkIsRight());
  }
}

TEST(CallingContract, EveryCallLeavingAValueIsSeenUpToAFullStack) {
  // The x87 stack has eight registers: eight calls fill it, and the ninth pushes onto a full one.
  for (int Calls = 1; Calls <= 9; ++Calls) {
    RunGuarded([&] {
      for (int I = 0; I < Calls; ++I) LeavesX87Value("", "");
    });
    EXPECT_EQ(CheckAndRestoreCallingContract(), "x87 stack not empty") << Calls;
  }
  EXPECT_TRUE(HarnessWorkIsRight());
}

TEST(CallingContract, DirectionFlagClearedInsideTheRegionIsStillReported) {
  RunGuarded([] {
    LeavesDirectionFlagSet("a", "b");
    ClearDirectionFlag();
    EXPECT_TRUE(HarnessWorkIsRight());
  });
  // The flag was cleared before the region ended, so this report has to come from something
  // noticed earlier than the check itself.
  EXPECT_EQ(CheckAndRestoreCallingContract(), "direction flag set");
  EXPECT_EQ(CheckAndRestoreCallingContract(), "");
}

TEST(CallingContract, SeveralChangesAreNamedTogetherAndEnforcementRaises) {
  // The changes are made in the reverse of the order the message lists them: its order is fixed
  // and does not follow the calls.
  RunGuarded([] {
    ChangesMxcsr("a", "b");
    LeavesX87Value("a", "b");
    LeavesDirectionFlagSet("a", "b");
  });
  try {
    EnforceCallingContract();
    FAIL() << "no exception";
  } catch (const ECallingContract &Error) {
    EXPECT_STREQ(Error.what(), "Calling contract broken: direction flag set, x87 stack not empty, MXCSR changed");
  }
  // The call that raised must also have restored the state, or this one would raise again.
  EXPECT_NO_THROW(EnforceCallingContract());
  EXPECT_TRUE(HarnessWorkIsRight());
}

TEST(CallingContract, BeforeAnyRegionTheProcessStartStateIsKept) {
  std::string Change;
  std::thread Fresh([&] {
    ChangesMxcsr("a", "b");
    Change = CheckAndRestoreCallingContract();
  });
  Fresh.join();
  EXPECT_EQ(Change, "MXCSR changed");
}
