// Routines that misbehave as a user's candidate may, each through the load
// probe, the validation, the deep validation and the benchmark: every one
// ends in its verdict within seconds, the harness goes on, and a correct
// routine run right after it passes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "candidates/loaded/RegisterProbe.h"
#include "candidates/table/CandidateTable.h"
#include "harness/lines/ReportLines.h"
#include "platform/CallingContract.h"
#include "harness/deep/DeepValidation.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/RoutineOnTheEngine.h"
#include "tests/support/HostileRoutines.h"
#include "tests/support/SplitText.h"

namespace {

struct THostile {
  const char *Name;
  TStrCompFunction Routine;
  const char *Probe;      // what the load probe finds: "" for nothing
  const char *DeepClass;  // the class of the deep line; null: not judged here
  const char *DeepText;   // a part of the deep line's counterexample field
};

void PrintTo(const THostile &Hostile, std::ostream *Out) { *Out << Hostile.Name; }

class HostileRoutines : public TRoutineOnTheEngine, public ::testing::TestWithParam<THostile> {};

}  // namespace

TEST_P(HostileRoutines, EndInTheirVerdictAndACorrectRoutinePassesAfterThem) {
  const THostile &Hostile = GetParam();
  EXPECT_EQ(RegisterBreaches(Hostile.Routine), Hostile.Probe);
  EXPECT_EQ(RegisterBreaches(KeepsTheContract), "");

  EXPECT_EQ(Validate(Hostile.Routine), Prefix(Hostile.Routine) + "Failed");
  EXPECT_EQ(Validate(KeepsTheContract), Prefix(KeepsTheContract) + "Passed");

  if (Hostile.DeepClass != nullptr) {
    const TDeepVerdict Verdict = DeepValidate(Hostile.Routine, 1000);
    const std::vector<std::string> Deep = Fields(DeepVerdictLine("X", '0', Verdict));
    ASSERT_EQ(Deep.size(), 5u) << DeepVerdictLine("X", '0', Verdict);
    EXPECT_EQ(Deep[3], Hostile.DeepClass) << Deep[4];
    EXPECT_NE(Deep[4].find(Hostile.DeepText), std::string::npos) << Deep[4];
    EXPECT_EQ(DeepValidate(KeepsTheContract, 1000).Class, TDeepClass::Passed);
  }

  EXPECT_EQ(Benchmark(Hostile.Routine),
            FailureRow(Name, AlignmentDigitOf(Hostile.Routine)));
  EXPECT_EQ(CheckAndRestoreCallingContract(), "");
  const TStrCompFunction Next = CandidateTable[61].Routine;  // StrComp_ZEB_IA32_6_b, a fast one
  const std::string Line = Benchmark(Next);
  ASSERT_EQ(Line.rfind(Prefix(Next), 0), 0u) << Line;
  unsigned B1 = 0, B2 = 0, B3 = 0, Total = 0;
  ASSERT_EQ(std::sscanf(Line.c_str() + Prefix(Next).size(), "%u\t%u\t%u\t%u", &B1, &B2, &B3, &Total), 4) << Line;
  EXPECT_EQ(B1 + B2 + B3, Total);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, HostileRoutines,
    ::testing::Values(
        THostile{"LoopsForever", LoopsForever, "", "No return", "no return: P1"},
        THostile{"WritesCallerFrame", WritesCallerFrame, "its caller's frame ([esp+8..68] = 0x41414141)",
                 "Contract", "wrote to its caller's frame: [esp+8..68] = 0x41414141"},
        THostile{"ClobbersEbxOnCapital", ClobbersEbxOnCapital, "", "Contract", "EBX changed to 0x00000000"},
        THostile{"ClobbersEsiOnCapital", ClobbersEsiOnCapital, "", "Contract", "ESI changed to 0x00000000"},
        THostile{"LeavesEspLowOnCapital", LeavesEspLowOnCapital, "", "Contract", "stack pointer 4 bytes lower"},
        THostile{"ClobbersEbxAfter32EqualBytes", ClobbersEbxAfter32EqualBytes, "", "Contract", "EBX changed"},
        // The deep validation's strings are always read-only: the first write faults, before or after the answer.
        THostile{"WritesStringsBeforeAnswer", WritesStringsBeforeAnswer, "", "Writes to its strings", "writes at P"},
        THostile{"WritesStringsAfterAnswer", WritesStringsAfterAnswer, "", "Writes to its strings", "writes at P"},
        THostile{"CallsExit", CallsExit, "", "Fault", "System call 1 (SIGSYS)"},
        THostile{"CallsWrite", CallsWrite, "", "Fault", "System call 4 (SIGSYS)"}),
    [](const ::testing::TestParamInfo<THostile> &Info) { return std::string(Info.param.Name); });

// A run stuck in a routine that never returns still ends at once on SIGTERM.
TEST(HostileRoutine, SigtermEndsARunStuckInIt) {
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    for (;;) try {
        RunGuarded([] { CallCandidate(LoopsForever, "a", "b"); });
      } catch (const ENoReturn &) {
      }
  }
  usleep(300 * 1000);
  ASSERT_EQ(kill(Child, SIGTERM), 0);
  int Status = 0;
  // The deadline would stop the routine after a second of its own: well
  // before that, SIGTERM has ended the process.
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM) << Status;
}
