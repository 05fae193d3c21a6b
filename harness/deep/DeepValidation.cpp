/*
 * Runs groups of cases through a runner, judges each outcome and reduces the findings to one
 * verdict. DeepValidate picks where the routine runs, and DeepValidateOn drives the groups in
 * order, passing the runner a sink that judges each case and answers whether to go on. TFindings
 * keeps the first finding of each class across groups. A wrong order ends the run and is then
 * shrunk by Minimise, which calls the routine again through the same runner. DeepReplay and
 * DeepJudgement skip the groups and judge a single case.
 */
#include "harness/deep/DeepValidation.h"

#include <cstdint>
#include <stdexcept>

#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/context/RunProgress.h"
#include "harness/deep/DeepDimensions.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepJudge.h"
#include "platform/CallingContract.h"

namespace {

// Counted in cases that have a finding: a case with both a wrong order and a contract breach
// counts once, and the sixteenth such case ends its group.
constexpr int MaxFindingsPerGroup = 16;

TDeepVerdict VerdictOf(const TDeepFinding &F, const TDeepCase &Case) {
  TDeepVerdict V;
  V.Class = F.Class;
  V.Group = Case.Group;
  V.Case = Case;
  V.WithCase = true;
  V.Expected = F.Expected;
  V.Result = F.Result;
  V.Distance = F.Distance;
  V.Which = F.Which;
  V.Detail = F.Detail;
  return V;
}

// One slot per class, indexed by the enum's value. Later findings of a class already held are
// ignored, so the counterexample is the earliest one met.
class TFindings {
 public:
  void Record(const TDeepFinding &F, const TDeepCase &Case) {
    const int Class = static_cast<int>(F.Class);
    if (Has[Class]) return;
    Has[Class] = true;
    Found[Class] = VerdictOf(F, Case);
  }
  bool Any(TDeepClass Class) const { return Has[static_cast<int>(Class)]; }
  TDeepVerdict &Of(TDeepClass Class) { return Found[static_cast<int>(Class)]; }
  TDeepVerdict First() const {
    // Starts at 1 because 0 is Passed; with no slot filled the default verdict, which is Passed,
    // is returned.
    for (int Class = 1; Class < DeepClassCount; ++Class)
      if (Has[Class]) return Found[Class];
    return TDeepVerdict();
  }

 private:
  TDeepVerdict Found[DeepClassCount];
  bool Has[DeepClassCount] = {};
};

// The verdict of one case as the judge gives it: the first class found.
TDeepVerdict JudgeOne(const TDeepCase &Case, const TDeepOutcome &Outcome) {
  TDeepFinding F[2];
  const int Count = JudgeCase(Case, Outcome, F);
  TDeepVerdict Verdict;
  for (int I = 0; I < Count; ++I)
    if (Verdict.Class == TDeepClass::Passed || F[I].Class < Verdict.Class) Verdict = VerdictOf(F[I], Case);
  // A passed verdict still carries its case, but WithCase stays false.
  if (Verdict.Class == TDeepClass::Passed) Verdict.Case = Case;
  return Verdict;
}

// A string's position kept against its edge after its bytes changed.
void KeepEdge(TDeepCase &Case, int K, std::int64_t OldEnd, std::int64_t OldFirst) {
  // OldEnd and OldFirst are the extents measured before the edit. At an end edge, a string of 10
  // bytes at 100 with nothing after it has OldEnd 100 + 10 + 1 + 1 = 112; cut to 4 bytes it moves
  // to 112 - 4 - 1 - 1 = 106. At a start edge the string moves down by as many bytes as were
  // dropped before it. With another edge the position stays.
  const TDeepString &S = Case.S[K];
  if (S.Edge == TDeepEdge::End)
    Case.Position[K] = OldEnd - static_cast<std::int64_t>(S.Bytes.size()) - 1 - std::max<std::int64_t>(1, S.After.size());
  if (S.Edge == TDeepEdge::Start) Case.Position[K] = OldFirst + static_cast<std::int64_t>(S.Before.size());
}

// Smaller forms of a wrong order's case, each kept when it still fails:
// without the bytes set around the strings; the strings cut two characters
// behind their first difference; the longest part of their common prefix
// dropped (the whole of it, half, a quarter, ...) that still fails. A
// string against a page edge stays against it.
void Minimise(TDeepCaseRunner &Execution, TDeepVerdict &Verdict) {
  // Makes one trial on a copy. The verdict is replaced only when the smaller case is again a wrong
  // order, so a failed trial leaves the last good counterexample, and later steps build on what
  // earlier ones achieved.
  auto Attempt = [&](int Step, std::size_t Drop) {
    TDeepCase Smaller = Verdict.Case;
    // In a shared buffer one string lies inside the other, so the two can't be edited separately;
    // such a case is kept as found.
    if (LayOutCase(Smaller).SharedIn >= 0) return false;
    // The extents must be taken before the edits below, since KeepEdge needs the old ones.
    std::int64_t End[2], First[2];
    for (int K = 0; K < 2; ++K) {
      const TDeepString &S = Smaller.S[K];
      End[K] = Smaller.Position[K] + static_cast<std::int64_t>(S.Bytes.size()) + 1 + std::max<std::int64_t>(1, S.After.size());
      First[K] = Smaller.Position[K] - static_cast<std::int64_t>(S.Before.size());
    }
    const std::size_t At = FirstDifference(Smaller.S[0].Bytes, Smaller.S[1].Bytes);
    bool Changed = false;
    for (int K = 0; K < 2; ++K) {
      TDeepString &S = Smaller.S[K];
      if (Step == 0) {
        Changed |= !S.Before.empty() || !S.After.empty();
        S.Before.clear(), S.After.clear();
      } else if (Step == 1) {
        // Keeps the differing byte and one more: with a first difference at 3, "abcX1234" becomes
        // "abcX1".
        if (S.Bytes.size() > At + 2) S.Bytes.resize(At + 2), Changed = true;
      } else if (Drop > 0 && Drop <= At) {
        // Drop is at most the common prefix, so both strings lose the same bytes and their
        // expected order does not change.
        S.Bytes.erase(0, Drop), Changed = true;
      }
    }
    if (!Changed) return false;
    for (int K = 0; K < 2; ++K) KeepEdge(Smaller, K, End[K], First[K]);
    if (!LayOutCase(Smaller).Valid) return false;
    const TDeepVerdict Again = JudgeOne(Smaller, Execution.RunOne(Smaller));
    // A smaller case that fails in some other way, or does not return, is no substitute for the
    // wrong order.
    if (Again.Class != TDeepClass::WrongOrder) return false;
    Verdict = Again;
    return true;
  };
  Attempt(0, 0);
  if (Execution.Stopped()) return;
  Attempt(1, 0);
  // The prefix is measured once, after the cuts above. A common prefix of 12 tries 12, 6, 3 and 1,
  // and the first drop that still fails ends the search.
  for (std::size_t Drop = FirstDifference(Verdict.Case.S[0].Bytes, Verdict.Case.S[1].Bytes); Drop > 0; Drop /= 2)
    if (Execution.Stopped() || Attempt(2, Drop)) return;
}


// The cases run in this process.
class TExecutionRunner : public TDeepCaseRunner {
 public:
  explicit TExecutionRunner(TStrCompFunction Routine) : Execution(Routine) {}
  // The index goes unused here because the group itself is at hand.
  void Run(int, const TDeepGroup &Group, const TDeepSink &Sink, double Seconds) override {
    Execution.Run(Group, Sink, Seconds);
  }
  TDeepOutcome RunOne(const TDeepCase &Case) override { return Execution.RunOne(Case); }
  bool Stopped() const override { return Execution.Stopped(); }

 private:
  TDeepExecution Execution;
};

}  // namespace

std::vector<std::string> DeepGroupNames() {
  std::vector<std::string> Names;
  // Zero random pairs are enough, as only the names are read.
  for (const auto &Group : DeepGroups(0)) Names.emplace_back(Group->Name());
  return Names;
}

TDeepVerdict DeepValidate(TStrCompFunction Routine, int RandomPairs, const TDeepWatch &Watch) {
  // A loaded routine is validated in its sandbox (harness/sandbox/LoadedRunner.h).
  if (const int Copy = SandboxedCopyOf(Routine); Copy >= 0) return LoadedRunner().DeepValidate(Copy, RandomPairs, Watch);
  CheckAndRestoreCallingContract();  // start from the state the contract describes
  TExecutionRunner Execution(Routine);
  return DeepValidateOn(Execution, RandomPairs, Watch);
}

TDeepVerdict DeepValidateOn(TDeepCaseRunner &Execution, int RandomPairs, const TDeepWatch &Watch) {
  TFindings Findings;
  const auto Groups = DeepGroups(RandomPairs);
  const int GroupCount = static_cast<int>(Groups.size());
  int GroupsDone = 0;
  // Looked at between cases; the stretch ends there and the run after it.
  bool StopHeard = false;
  for (std::size_t Index = 0; Index < Groups.size(); ++Index) {
    const TDeepGroup &Group = *Groups[Index];
    // Checked before each group: a routine that stopped returning must not be called again, and no
    // later finding could outrank a wrong order.
    if (Execution.Stopped() || Findings.Any(TDeepClass::WrongOrder)) break;
    int InGroup = 0;
    Execution.Run(
        static_cast<int>(Index), Group,
        [&](int, const TDeepCase &Case, const TDeepOutcome &Outcome) {
          if (Watch.Stop != nullptr && Watch.Stop->StopRequested()) {
            // The sink returns false for the finding limit too, so this flag tells a requested
            // stop apart. The exception is thrown only once Run has returned, not from inside the
            // sink.
            StopHeard = true;
            return false;
          }
          if (!NeedsJudge(Case, Outcome)) return true;
          TDeepFinding F[2];
          const int Count = JudgeCase(Case, Outcome, F);
          for (int I = 0; I < Count; ++I) Findings.Record(F[I], Case);
          if (Count == 0) return true;
          // The increment comes first, so each case with findings counts even when a wrong order
          // ends the group anyway.
          return ++InGroup < MaxFindingsPerGroup && !Findings.Any(TDeepClass::WrongOrder);
        },
        Group.Budgeted() ? DeepRandomSeconds : 0);
    if (StopHeard) throw ERunStopped();
    // Also reported for a group cut short by its findings, but not for one ended by a stop
    // request.
    if (Watch.GroupDone) Watch.GroupDone(++GroupsDone, GroupCount, Group.Name());
  }
  // Shrinking calls the routine again, so it is left out once the routine has stopped returning.
  if (Findings.Any(TDeepClass::WrongOrder) && !Execution.Stopped())
    Minimise(Execution, Findings.Of(TDeepClass::WrongOrder));
  return Findings.First();
}

TDeepVerdict DeepJudgement(const TDeepCase &Case, const TDeepOutcome &Outcome) { return JudgeOne(Case, Outcome); }

TDeepVerdict DeepReplay(TStrCompFunction Routine, const std::string &Counterexample) {
  TDeepCase Case = ParseCaseText(Counterexample);
  // A case text without a group still needs a name to stand before the colon in the
  // counterexample.
  if (Case.Group.empty()) Case.Group = "replay";
  CheckAndRestoreCallingContract();
  TDeepExecution Execution(Routine);
  return JudgeOne(Case, Execution.RunOne(Case));
}

std::string DeepValidationLine(int Entry, const TDeepWatch &Watch) {
  // The range is checked before the entry is fetched, so a bad index raises the error instead of
  // reaching the list.
  if (Entry < 0 || Entry >= ListedEntryCount()) throw std::runtime_error("Invalid Function Number");
  const TCandidateEntry Candidate = ListedEntry(Entry);
  const char Digit = AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Candidate.Routine));
  return DeepVerdictLine(Candidate.Name, Digit, DeepValidate(Candidate.Routine, DeepRandomPairCount, Watch));
}
