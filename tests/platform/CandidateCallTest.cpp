// The call site of a candidate outside the timed frame, the deadline, the
// system-call trap and the last words of an unattended run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/LastWords.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/HostileRoutines.h"

namespace {

// The message of the breach a call of Routine on (P1, P2) raises; "" for none.
std::string BreachOf(TStrCompFunction Routine, const char *P1, const char *P2) {
  try {
    RunGuarded([&] { CallCandidate(Routine, P1, P2); });
  } catch (const ECallingContract &Breach) {
    return Breach.Changes;
  }
  return "";
}

}  // namespace

TEST(CandidateCall, PassesTheArgumentsAndTheResultAndCountsTheCall) {
  FaultGuard::Install();
  const std::uint32_t Before = CandidateCallState.Calls;
  int Results[3] = {};
  RunGuarded([&] {
    Results[0] = CallCandidate(KeepsTheContract, "abc", "abd");
    Results[1] = CallCandidate(KeepsTheContract, "b", "a");
    Results[2] = CallCandidate(KeepsTheContract, "", "");
  });
  EXPECT_EQ(Results[0], 'c' - 'd');
  EXPECT_EQ(Results[1], 1);
  EXPECT_EQ(Results[2], 0);
  EXPECT_EQ(CandidateCallState.Calls - Before, 3u);
}

TEST(CandidateCall, NamesTheRegisterOrTheFrameWordsAndRestoresTheCaller) {
  EXPECT_EQ(BreachOf(ClobbersEbxOnCapital, "Abc", "b"), "EBX changed to 0x00000000");
  EXPECT_EQ(BreachOf(ClobbersEbxOnCapital, "abc", "b"), "");
  EXPECT_EQ(BreachOf(ClobbersEsiOnCapital, "Z", "Z"), "ESI changed to 0x00000000");
  EXPECT_EQ(BreachOf(LeavesEspLowOnCapital, "Q", ""), "stack pointer 4 bytes lower after the return");
  EXPECT_EQ(BreachOf(WritesCallerFrame, "a", "a"), "wrote to its caller's frame: [esp+8..68] = 0x41414141");
  // The canaries are back: the next call is clean.
  EXPECT_EQ(BreachOf(KeepsTheContract, "a", "a"), "");
  EXPECT_EQ(CheckAndRestoreCallingContract(), "");
}

TEST(CandidateCall, SystemCallIsAVerdictAndTheProgramGoesOn) {
  FaultGuard::Install();
  if (!FaultGuard::SystemCallsTrapped()) GTEST_SKIP() << "kernel without syscall user dispatch";
  for (TStrCompFunction Routine : {CallsExit, CallsWrite}) {
    try {
      RunGuarded([&] { CallCandidate(Routine, "a", "b"); });
      FAIL() << "no verdict";
    } catch (const EProcessorFault &Fault) {
      EXPECT_EQ(Fault.SignalNumber, SIGSYS);
      EXPECT_STREQ(Fault.what(), Routine == CallsExit ? "System call 1 (SIGSYS)" : "System call 4 (SIGSYS)");
    }
  }
  // The harness's own system calls are open again (a blocked one would end
  // the test program).
  EXPECT_EQ(CandidateCallState.Selector, 0);
  EXPECT_EQ(getpid() > 0, true);
}

TEST(CandidateCall, RoutineThatDoesNotReturnIsStopped) {
  EXPECT_THROW(RunGuarded([] { CallCandidate(LoopsForever, "a", "b"); }), ENoReturn);
  int Result = -1;
  RunGuarded([&] { Result = CallCandidate(KeepsTheContract, "a", "a"); });
  EXPECT_EQ(Result, 0);
}

// Sent while a candidate runs with its system calls blocked, too.
TEST(LastWords, SigtermPrintsThePendingTextAndEndsTheProgram) {
  int Output[2];
  ASSERT_EQ(pipe(Output), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    dup2(Output[1], STDOUT_FILENO);
    InstallLastWords();
    SetLastWords("first\n");
    SetLastWords("first\nsecond\n");
    for (;;) try {
        RunGuarded([] { CallCandidate(LoopsForever, "a", "b"); });
      } catch (const ENoReturn &) {
      }
  }
  close(Output[1]);
  usleep(300 * 1000);
  kill(Child, SIGTERM);
  std::string Text;
  char Buffer[64];
  for (ssize_t Got; (Got = read(Output[0], Buffer, sizeof Buffer)) > 0;) Text.append(Buffer, Got);
  close(Output[0]);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM) << Status;
  EXPECT_EQ(Text, "first\nsecond\n");
}
