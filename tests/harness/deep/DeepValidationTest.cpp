// The deep validation's verdict texts and a minimised counterexample.
#include "harness/deep/DeepValidation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/context/RunProgress.h"

#include "harness/deep/DeepDimensions.h"
#include "harness/deep/DeepExecution.h"

#include "tests/harness/deep/Mutants.h"

// A wrong order is printed as small as still fails: no bytes around the
// strings, the strings cut two characters behind their first difference.
TEST(DeepValidation, AWrongOrderIsMinimised) {
  const TDeepVerdict Verdict = DeepValidate(WrongPast300, 2000);
  ASSERT_EQ(Verdict.Class, TDeepClass::WrongOrder) << CounterexampleText(Verdict);
  const std::size_t At = FirstDifference(Verdict.Case.S[0].Bytes, Verdict.Case.S[1].Bytes);
  EXPECT_GE(At, 300u);
  EXPECT_LE(Verdict.Case.S[0].Bytes.size(), At + 2) << CounterexampleText(Verdict);
  EXPECT_TRUE(Verdict.Case.S[0].After.empty() && Verdict.Case.S[1].After.empty()) << CounterexampleText(Verdict);
  EXPECT_EQ(DeepReplay(WrongPast300, CounterexampleText(Verdict)).Result, Verdict.Result);
}

TEST(DeepVerdict, PiecesShowEveryByte) {
  struct TTextCase {
    std::string Bytes;
    long Origin;
    const char *Shown;
  } const Texts[] = {
      {"", 0, "\"\""},
      {std::string("a\"b\\c\x01\x7F\x80\xFF", 9), 0, "\"a\\\"b\\\\c\\x01\\x7F\\x80\\xFF\""},
      {std::string(40, 'a') + "XYZ", 0, "[40 x \"a\"] + \"XYZ\""},
      {"ab" + std::string(20, '\0'), 0, "\"ab\" + [20 x \"\\x00\"]"},
  };
  for (const TTextCase &Case : Texts) EXPECT_EQ(PiecesText(Case.Bytes, Case.Origin), Case.Shown);
  TDeepVerdict Passed;
  EXPECT_EQ(DeepVerdictLine("StrComp_X_a", '8', Passed), "StrComp_X_a\t8\tDeep Passed");
  // A candidate worker ended outside any case: the bound that ended it.
  for (const char *Bound : {"No return", "Too slow"}) {
    TDeepVerdict Ended;
    Ended.Class = TDeepClass::NoReturn;
    Ended.Group = "candidate worker";
    Ended.Detail = Bound;
    EXPECT_EQ(DeepVerdictLine("StrComp_X_a", '8', Ended),
              std::string("StrComp_X_a\t8\tDeep Failed\tNo return\tcandidate worker: ") + Bound);
  }
}

namespace {

TRunProgress *DeepChannel = nullptr;
int STRCOMP_CALL StopsAtOnce(const char *P1, const char *P2) {
  DeepChannel->RequestStop();
  while (*P1 != 0 && *P1 == *P2) ++P1, ++P2;
  return static_cast<unsigned char>(*P1) - static_cast<unsigned char>(*P2);
}

}  // namespace

// A stop asked for is heard after the case under way (no verdict), one
// asked at a group's end before the next group's first case; each group's
// end is told with its name.
TEST(DeepValidation, AStopEndsTheRunAfterTheCaseUnderWay) {
  TRunProgress Progress;
  DeepChannel = &Progress;
  TDeepWatch Watch;
  Watch.Stop = &Progress;
  std::vector<std::string> Ended;
  Watch.GroupDone = [&](int Done, int Count, const char *Group) {
    EXPECT_EQ(Done, static_cast<int>(Ended.size()) + 1);
    EXPECT_EQ(Count, static_cast<int>(DeepGroupNames().size()));
    Ended.push_back(Group);
    if (Done == 2) Progress.RequestStop();
  };
  EXPECT_THROW(DeepValidate(CandidateTable[48].Routine, 2000, Watch), ERunStopped);
  const std::vector<std::string> Names = DeepGroupNames();
  EXPECT_EQ(Ended, std::vector<std::string>(Names.begin(), Names.begin() + 2));

  Progress.ClearStop();
  Ended.clear();
  EXPECT_THROW(DeepValidate(StopsAtOnce, 2000, Watch), ERunStopped);
  EXPECT_TRUE(Ended.empty());
}

namespace {

// Outcomes that claim what a worker may claim, for every case asked: the
// verdict is the judge's, made here from the cases the driver made itself.
class TClaimedOutcomes : public TDeepCaseRunner {
 public:
  explicit TClaimedOutcomes(TDeepOutcome Claim) : Claim(std::move(Claim)) {}
  void Run(int, const TDeepGroup &Group, const TDeepSink &Sink, double) override {
    TDeepCase Case;
    for (int I = 0; I < Group.Count(); ++I) {
      Group.Make(I, Case);
      if (LayOutCase(Case).Valid && !Sink(I, Case, Claim)) return;
    }
  }
  TDeepOutcome RunOne(const TDeepCase &) override { return Claim; }
  bool Stopped() const override { return false; }

 private:
  TDeepOutcome Claim;
};

}  // namespace

TEST(DeepValidation, OutcomesClaimedForEveryCaseAreJudgedWhereTheCasesAreMade) {
  // A clean return for every case, "equal" or "above", forged without a
  // call: the judge finds the wrong order.
  const struct {
    const char *What;
    int Result;
    TDeepClass Expected;
  } Cases[] = {
      {"always equal", 0, TDeepClass::WrongOrder},
      {"always above", 1, TDeepClass::WrongOrder},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    TDeepOutcome Claim;
    Claim.Result = Case.Result;
    TClaimedOutcomes Runner(Claim);
    EXPECT_EQ(DeepValidateOn(Runner, 100).Class, Case.Expected);
  }
}
