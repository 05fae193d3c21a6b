#include "harness/deep/DeepValidation.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepCases.h"
#include "harness/form/Selection.h"
#include "harness/validation/ValidationSuite.h"
#include "harness/contract/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "harness/text/Format.h"

namespace {

// After this many faults a group gives up: its cases would only fault on.
constexpr int MaxFaultsPerGroup = 16;
// How far a faulting read is measured, in bytes.
constexpr int MaxProbe = 64;

constexpr std::uint32_t DirectionFlag = 1u << 10;
constexpr std::uint32_t AlignmentCheckFlag = 1u << 18;

inline int Sign(int Value) { return (Value > 0) - (Value < 0); }

// A routine that leaves the direction or alignment-check flag set would
// break the suite's own copying before the group's contract check sees it:
// the group stops at once and that check reports it.
inline bool FlagsLeftSet() {
  std::uint32_t Flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
  return (Flags & (DirectionFlag | AlignmentCheckFlag)) != 0;
}

TDeepCounterexample ExampleOf(const TDeepPair &Pair) {
  TDeepCounterexample Example;
  const std::size_t N1 = std::strlen(Pair.P1), N2 = std::strlen(Pair.P2);
  Example.First.assign(Pair.P1, N1);
  Example.Second.assign(Pair.P2, N2);
  Example.FirstAfter = static_cast<unsigned char>(Pair.P1[N1 + 1]);
  Example.SecondAfter = static_cast<unsigned char>(Pair.P2[N2 + 1]);
  if (Pair.P1 == Pair.P2)
    Example.Relation = "P2 = P1";
  else if (Pair.P2 > Pair.P1 && Pair.P2 <= Pair.P1 + N1)
    Example.Relation = Format("P2 = P1 + %d", static_cast<int>(Pair.P2 - Pair.P1));
  else if (Pair.P1 > Pair.P2 && Pair.P1 <= Pair.P2 + N2)
    Example.Relation = Format("P1 = P2 + %d", static_cast<int>(Pair.P1 - Pair.P2));
  return Example;
}

class TDeepRun {
 public:
  explicit TDeepRun(TStrCompFunction Routine) : Routine(Routine) {}
  void Run(TDeepGroup &Group);
  TDeepVerdict Verdict() const;
  // A routine that did not return is not called again.
  bool Stopped = false;
  TDeepArena Arena;

 private:
  int RunCases(TDeepGroup &Group, volatile int *Next, int Count);
  bool Faults(TDeepGroup &Group, int Index);
  bool StillFaults(TDeepGroup &Group, int Index, int After0, int After1, int Before0, int Before1);
  std::string Which(TDeepGroup &Group, int Index, bool Region0, bool Region1);
  void RecordFault(TDeepGroup &Group, int Index, const EProcessorFault &Fault);
  void RecordWrongOrder(const TDeepGroup &Group, const TDeepPair &Pair, int Expected, int Result);
  void RecordInCase(TDeepGroup &Group, int Index, TDeepClass Class, const std::string &Detail);
  void CheckContract(const TDeepGroup &Group);
  void Record(const TDeepVerdict &Finding);

  TStrCompFunction Routine;
  TDeepVerdict Findings[DeepClassCount];
  bool Found[DeepClassCount] = {};
};

// The guarded loop: nothing in this frame needs a destructor, and the case
// under way is in *Next when a fault jumps out.
int TDeepRun::RunCases(TDeepGroup &Group, volatile int *Next, int Count) {
  const bool OrderFound = Found[static_cast<int>(TDeepClass::WrongOrder)];
  for (int I = *Next; I < Count; ++I) {
    *Next = I;
    const TDeepPair Pair = Group.Prepare(I);
    const int Expected = Sign(ReferenceStrComp(Pair.P1, Pair.P2));
    const int Result = CallCandidate(Routine, Pair.P1, Pair.P2);
    if (FlagsLeftSet()) return Count;
    if (Sign(Result) != Expected && !OrderFound) {
      RecordWrongOrder(Group, Pair, Expected, Result);
      *Next = I + 1;
      return RunCases(Group, Next, Count);  // the rest without recording
    }
  }
  return Count;
}

void TDeepRun::Run(TDeepGroup &Group) {
  const int Count = Group.Count();
  volatile int Next = 0;
  int FaultCount = 0;
  while (Next < Count && !Stopped) {
    try {
      RunGuarded([&] { Next = RunCases(Group, &Next, Count); });
    } catch (const ENoReturn &) {
      CheckContract(Group);
      RecordInCase(Group, Next, TDeepClass::NoReturn, "");
      Stopped = true;
    } catch (const ECallingContract &Breach) {
      // Registers or the caller's frame, in this case: the group ends here.
      RecordInCase(Group, Next, TDeepClass::Contract, Breach.Changes);
      break;
    } catch (const EProcessorFault &Fault) {
      const int At = Next;
      CheckContract(Group);
      if (FaultCount++ == 0) RecordFault(Group, At, Fault);
      if (FaultCount >= MaxFaultsPerGroup) break;
      Next = At + 1;
    }
  }
  CheckContract(Group);
}

bool TDeepRun::Faults(TDeepGroup &Group, int Index) {
  // A routine that stopped returning while a fault was measured is not
  // called again: every further case would cost the deadline.
  if (Stopped) return true;
  const TDeepPair Pair = Group.Prepare(Index);
  bool Faulted = false;
  try {
    RunGuarded([&] { CallCandidate(Routine, Pair.P1, Pair.P2); });
  } catch (const ENoReturn &) {
    Stopped = true;
    Faulted = true;
  } catch (const ECandidateFailure &) {
    Faulted = true;
  }
  CheckAndRestoreCallingContract();  // the group's own check has seen it already
  return Faulted;
}

bool TDeepRun::StillFaults(TDeepGroup &Group, int Index, int After0, int After1, int Before0, int Before1) {
  Arena.SetSlack(After0, After1, Before0, Before1);
  return Faults(Group, Index);
}

// The arguments whose strings lie in the regions that needed more room.
std::string TDeepRun::Which(TDeepGroup &Group, int Index, bool Region0, bool Region1) {
  Arena.ResetSlack();
  const TDeepPair Pair = Group.Prepare(Index);
  auto InNeeded = [&](const char *P) {
    const bool In0 = P >= Arena.Region[0].Begin() && P < Arena.Region[0].End();
    return In0 ? Region0 : Region1;
  };
  const bool First = InNeeded(Pair.P1), Second = InNeeded(Pair.P2);
  if (First && !Second) return "P1";
  if (Second && !First) return "P2";
  return "P1 and P2";
}

// Makes the faulting case again with more readable bytes behind the
// terminators, then before the strings, until it runs: the first slack at
// which it runs is how far it read.
void TDeepRun::RecordFault(TDeepGroup &Group, int Index, const EProcessorFault &Fault) {
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::Fault;
  Finding.Group = Group.Name();
  Finding.Detail = Fault.what();
  const bool Memory = Fault.SignalNumber == SIGSEGV || Fault.SignalNumber == SIGBUS;
  if (Memory && StillFaults(Group, Index, 1, 1, 0, 0)) {
    for (int S = 2; S <= MaxProbe && Finding.Class == TDeepClass::Fault; ++S)
      if (!StillFaults(Group, Index, S, S, 0, 0)) {
        Finding.Class = TDeepClass::ReadsPastTerminator;
        Finding.Distance = S;
        const bool Needs0 = StillFaults(Group, Index, 1, S, 0, 0);
        const bool Needs1 = StillFaults(Group, Index, S, 1, 0, 0);
        Finding.Which = Which(Group, Index, Needs0, Needs1);
      }
    for (int S = 1; S <= MaxProbe && Finding.Class == TDeepClass::Fault; ++S)
      if (!StillFaults(Group, Index, 1, 1, S, S)) {
        Finding.Class = TDeepClass::ReadsBeforeString;
        Finding.Distance = S;
        const bool Needs0 = StillFaults(Group, Index, 1, 1, 0, S);
        const bool Needs1 = StillFaults(Group, Index, 1, 1, S, 0);
        Finding.Which = Which(Group, Index, Needs0, Needs1);
      }
  }
  Arena.ResetSlack();
  Finding.Example = ExampleOf(Group.Prepare(Index));
  Record(Finding);
}

void TDeepRun::RecordWrongOrder(const TDeepGroup &Group, const TDeepPair &Pair, int Expected, int Result) {
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::WrongOrder;
  Finding.Group = Group.Name();
  Finding.Example = ExampleOf(Pair);
  Finding.Expected = Expected;
  Finding.Result = Result;
  Record(Finding);
}

void TDeepRun::RecordInCase(TDeepGroup &Group, int Index, TDeepClass Class, const std::string &Detail) {
  TDeepVerdict Finding;
  Finding.Class = Class;
  Finding.Group = Group.Name();
  Finding.Detail = Detail;
  Finding.WithExample = true;
  Arena.ResetSlack();
  Finding.Example = ExampleOf(Group.Prepare(Index));
  Record(Finding);
}

void TDeepRun::CheckContract(const TDeepGroup &Group) {
  const std::string Changed = CheckAndRestoreCallingContract();
  if (Changed.empty()) return;
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::Contract;
  Finding.Group = Group.Name();
  Finding.Detail = Changed;
  Record(Finding);
}

void TDeepRun::Record(const TDeepVerdict &Finding) {
  const int Class = static_cast<int>(Finding.Class);
  if (Found[Class]) return;
  Found[Class] = true;
  Findings[Class] = Finding;
}

TDeepVerdict TDeepRun::Verdict() const {
  for (int Class = 1; Class < DeepClassCount; ++Class)
    if (Found[Class]) return Findings[Class];
  return TDeepVerdict();
}

}  // namespace

TDeepVerdict DeepValidate(TStrCompFunction Routine, int RandomPairs) {
  CheckAndRestoreCallingContract();  // start from the state the contract describes
  TDeepRun Run(Routine);
  TPageEdgeCases PageEnd(Run.Arena, TPageEdgeCases::PageEnd, 16);
  TPageEdgeCases PageStart(Run.Arena, TPageEdgeCases::PageStart, 2);
  TPageCrossingCases PageCrossing(Run.Arena);
  TByteCases ByteValues(Run.Arena);
  TRandomCases Random(Run.Arena, RandomPairs);
  TSamePointerCases SamePointer(Run.Arena);
  TDeepGroup *const Groups[] = {&PageEnd, &PageStart, &PageCrossing, &ByteValues, &Random, &SamePointer};
  for (TDeepGroup *Group : Groups)
    if (!Run.Stopped) Run.Run(*Group);
  return Run.Verdict();
}

std::string DeepValidationLine(int Entry) {
  if (Entry < 0 || Entry >= ListedEntryCount()) throw std::runtime_error("Invalid Function Number");
  const TCandidateEntry Candidate = ListedEntry(Entry);
  const char Digit = AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Candidate.Routine));
  return DeepVerdictLine(Candidate.Name, Digit, DeepValidate(Candidate.Routine));
}
