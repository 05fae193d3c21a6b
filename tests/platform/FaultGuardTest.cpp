// The fault guard: processor faults inside a guarded region become
// EProcessorFault; outside any region they still end the program.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "platform/FaultGuard.h"
#include "platform/GuardedMemory.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/FaultyRoutines.h"

namespace {
int SignalOf(TStrCompFunction Routine) {
  try {
    RunGuarded([&] { Routine("a", "b"); });
  } catch (const EProcessorFault &Fault) {
    return Fault.SignalNumber;
  }
  return 0;
}
}  // namespace

TEST(FaultGuard, FaultsBecomeExceptionsNamingTheSignal) {
  EXPECT_EQ(SignalOf(ReadsAddressZero), SIGSEGV);
  EXPECT_EQ(SignalOf(ExecutesUd2), SIGILL);
  EXPECT_EQ(SignalOf(DividesByZero), SIGFPE);
  EXPECT_EQ(SignalOf(ExecutesInt3), SIGTRAP);
  try {
    RunGuarded([] { ReadsAddressZero("", ""); });
    FAIL() << "no exception";
  } catch (const EProcessorFault &Fault) {
    EXPECT_NE(std::string(Fault.what()).find("SIGSEGV"), std::string::npos) << Fault.what();
  }
}

TEST(FaultGuard, ThousandFaultsInARowAreAllCaught) {
  int Caught = 0;
  for (int I = 0; I < 1000; ++I) Caught += SignalOf(I % 2 ? ReadsAddressZero : ExecutesUd2) != 0;
  EXPECT_EQ(Caught, 1000);
}

TEST(FaultGuard, OrdinaryExceptionsPassAndTheGuardIsDisarmedAfterwards) {
  EXPECT_THROW(RunGuarded([] { throw std::runtime_error("plain"); }), std::runtime_error);
  // An inner region's fault stays inside it; the outer region goes on.
  bool OuterFinished = false;
  RunGuarded([&] {
    EXPECT_THROW(RunGuarded([] { ReadsAddressZero("", ""); }), EProcessorFault);
    OuterFinished = true;
  });
  EXPECT_TRUE(OuterFinished);
}

// A write to a read-only page faults at the byte written, which the guard
// keeps; giving the right to write back makes the same write work.
TEST(FaultGuard, WriteToAReadOnlyPageIsCaughtWithItsAddress) {
  TGuardedMemory Memory(2);
  char *Target = Memory.Begin() + Memory.PageSize() + 5;
  Memory.SetReadOnly(true);
  EXPECT_EQ(*static_cast<volatile char *>(Target), 0);  // reading is allowed
  EXPECT_THROW(RunGuarded([&] { *static_cast<volatile char *>(Target) = 'x'; }), EProcessorFault);
  EXPECT_EQ(FaultGuard::LastFaultAddress(), Target);
  Memory.SetReadOnly(false);
  RunGuarded([&] { *static_cast<volatile char *>(Target) = 'x'; });
  EXPECT_EQ(*Target, 'x');
}

TEST(FaultGuardDeathTest, UnguardedFaultKeepsTheDefaultAction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RunGuarded([] {});  // handlers installed, no region armed
  EXPECT_EXIT(ReadsAddressZero("", ""), ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(ExecutesUd2("", ""), ::testing::KilledBySignal(SIGILL), "");
  // A trap does not repeat when its handler returns: the guard ends the
  // program itself.
  EXPECT_EXIT(ExecutesInt3("", ""), ::testing::KilledBySignal(SIGTRAP), "");
}

TEST(FaultGuardDeathTest, SignalSentByAProcessTakesItsDefaultActionGuardedOrNot) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RunGuarded([] {});
  EXPECT_EXIT(RunGuarded([] { kill(getpid(), SIGSEGV); }), ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(RunGuarded([] { sigqueue(getpid(), SIGTRAP, sigval{}); }), ::testing::KilledBySignal(SIGTRAP), "");
  // Outside a region: the program ends at once, rather than going on with a
  // handler that would no longer catch the next guarded fault.
  EXPECT_EXIT(
      {
        kill(getpid(), SIGBUS);
        try {
          RunGuarded([] { ReadsAddressZero("", ""); });
        } catch (const EProcessorFault &) {
        }
        _exit(0);
      },
      ::testing::KilledBySignal(SIGBUS), "");
}
