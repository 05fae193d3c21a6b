#include "harness/deep/DeepValidation.h"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/contract/Sign.h"
#include "candidates/list/ListedEntries.h"
#include "harness/deep/DeepCases.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "base/text/Format.h"

namespace {

// After this many faults a group gives up: its cases would only fault on.
constexpr int MaxFaultsPerGroup = 16;
// How far a faulting read is measured, in bytes.
constexpr int MaxProbe = 64;

constexpr std::uint32_t DirectionFlag = 1u << 10;
constexpr std::uint32_t AlignmentCheckFlag = 1u << 18;


// A routine that leaves the direction or alignment-check flag set would
// break the suite's own copying before the group's contract check sees it:
// the group stops at once and that check reports it.
inline bool FlagsLeftSet() {
  std::uint32_t Flags;
  asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
  return (Flags & (DirectionFlag | AlignmentCheckFlag)) != 0;
}

// The bytes the case placed around a string of N bytes at P in region
// Which: those before it and those after its terminator, without the fill at
// their far ends.
void PlacedAround(const TDeepArena &Arena, const char *P, std::size_t N, std::string &Before, std::string &After) {
  const int Which = Arena.RegionOf(P);
  if (Which < 0) return;
  const char *From = Arena.Region[Which].Begin() + Arena.PlacedFrom(Which);
  const char *To = Arena.Region[Which].Begin() + Arena.PlacedTo(Which);
  while (From < P && static_cast<unsigned char>(*From) == DeepFillByte) ++From;
  if (From < P) Before.assign(From, static_cast<std::size_t>(P - From));
  const char *Behind = P + N + 1;
  while (To > Behind && static_cast<unsigned char>(To[-1]) == DeepFillByte) --To;
  if (To > Behind) After.assign(Behind, static_cast<std::size_t>(To - Behind));
}

TDeepCounterexample ExampleOf(const TDeepArena &Arena, const TDeepPair &Pair) {
  TDeepCounterexample Example;
  const std::size_t N1 = std::strlen(Pair.P1), N2 = std::strlen(Pair.P2);
  const std::size_t Page = Arena.Region[0].PageSize();
  Example.First.assign(Pair.P1, N1);
  Example.Second.assign(Pair.P2, N2);
  Example.FirstOffset = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(Pair.P1) % Page);
  Example.SecondOffset = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(Pair.P2) % Page);
  Example.Fill = DeepFillByte;
  if (Pair.P1 == Pair.P2)
    Example.Relation = "P2 = P1";
  else if (Pair.P2 > Pair.P1 && Pair.P2 <= Pair.P1 + N1)
    Example.Relation = Format("P2 = P1 + %d", static_cast<int>(Pair.P2 - Pair.P1));
  else if (Pair.P1 > Pair.P2 && Pair.P1 <= Pair.P2 + N2)
    Example.Relation = Format("P1 = P2 + %d", static_cast<int>(Pair.P1 - Pair.P2));
  // In a shared buffer the string that starts first has the bytes around both.
  if (Example.Relation.empty() || Pair.P1 <= Pair.P2)
    PlacedAround(Arena, Pair.P1, N1, Example.FirstBefore, Example.FirstAfter);
  if (Example.Relation.empty() || Pair.P2 < Pair.P1)
    PlacedAround(Arena, Pair.P2, N2, Example.SecondBefore, Example.SecondAfter);
  return Example;
}

class TDeepRun {
 public:
  explicit TDeepRun(TStrCompFunction Routine) : Routine(Routine) {}
  void Run(TDeepGroup &Group);
  TDeepVerdict Verdict() const;
  // A routine that did not return is not called again.
  bool Stopped = false;

 private:
  int RunCases(TDeepGroup &Group, volatile int *Next, int Count);
  void ConfirmWrongOrder(TDeepGroup &Group);
  void RecordWrite(TDeepGroup &Group, int Index, const void *Address);
  bool Faults(TDeepGroup &Group, int Index);
  bool StillFaults(TDeepGroup &Group, int Index, int After0, int After1, int Before0, int Before1);
  std::string Which(TDeepGroup &Group, int Index, bool Region0, bool Region1);
  void RecordFault(TDeepGroup &Group, int Index, const EProcessorFault &Fault);
  void RecordInCase(TDeepGroup &Group, int Index, TDeepClass Class, const std::string &Detail);
  void CheckContract(const TDeepGroup &Group);
  void Record(const TDeepVerdict &Finding);

  TStrCompFunction Routine;
  // A wrong result RunCases met, for ConfirmWrongOrder; Index -1 for none.
  int PendingIndex = -1, PendingExpected = 0, PendingResult = 0;
  TDeepVerdict Findings[DeepClassCount];
  bool Found[DeepClassCount] = {};
};

// The guarded loop: nothing in this frame needs a destructor, and the case
// under way is in *Next when a fault jumps out. The expected sign comes from
// the C library's strcmp, which orders unsigned bytes as ReferenceStrComp
// does and is many times faster over long strings; every counterexample is
// checked against ReferenceStrComp when it is recorded. The first wrong result ends
// the loop, for ConfirmWrongOrder outside it.
int TDeepRun::RunCases(TDeepGroup &Group, volatile int *Next, int Count) {
  const bool OrderFound = Found[static_cast<int>(TDeepClass::WrongOrder)];
  for (int I = *Next; I < Count; ++I) {
    *Next = I;
    const TDeepPair Pair = Group.Lay(I);
    const int Expected = Sign(std::strcmp(Pair.P1, Pair.P2));
    const int Result = CallCandidate(Routine, Pair.P1, Pair.P2);
    if (FlagsLeftSet()) return Count;
    if (Sign(Result) != Expected && !OrderFound) {
      PendingIndex = I, PendingExpected = Expected, PendingResult = Result;
      return I + 1;
    }
  }
  return Count;
}

void TDeepRun::Run(TDeepGroup &Group) {
  TDeepArena &Arena = Group.Memory();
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
    if (PendingIndex >= 0) ConfirmWrongOrder(Group);
  }
  Arena.SetReadOnly(false);
  CheckContract(Group);
}

// Makes the case again on pages refilled from scratch, so that no byte left
// by an earlier case or written by the routine decides it, and records the
// counterexample as laid out before the call.
void TDeepRun::ConfirmWrongOrder(TDeepGroup &Group) {
  TDeepArena &Arena = Group.Memory();
  const int Index = PendingIndex;
  PendingIndex = -1;
  Arena.SetReadOnly(false);
  Arena.Refill();
  const TDeepPair Pair = Group.Lay(Index);
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::WrongOrder;
  Finding.Group = Group.Name();
  Finding.Example = ExampleOf(Arena, Pair);
  Finding.Expected = Sign(ReferenceStrComp(Pair.P1, Pair.P2));
  Finding.Result = PendingResult;
  volatile int Again = PendingResult;
  volatile bool Faulted = false;
  try {
    RunGuarded([&] { Again = CallCandidate(Routine, Pair.P1, Pair.P2); });
  } catch (const ECandidateFailure &) {
    Faulted = true;
  }
  CheckContract(Group);
  if (Sign(PendingResult) == Finding.Expected) {
    // The reference agrees with the routine: no finding.
    Arena.SetReadOnly(false);
    Arena.Refill();
    return;
  }
  if (Faulted || Sign(Again) == Finding.Expected)
    Finding.Detail = "not so when made again on fresh pages";
  else
    Finding.Result = Again;
  Arena.SetReadOnly(false);
  Arena.Refill();
  Record(Finding);
}

bool TDeepRun::Faults(TDeepGroup &Group, int Index) {
  // A routine that stopped returning while a fault was measured is not
  // called again: every further case would cost the deadline.
  if (Stopped) return true;
  const TDeepPair Pair = Group.Lay(Index);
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
  Group.Memory().SetSlack(After0, After1, Before0, Before1);
  return Faults(Group, Index);
}

// The arguments whose strings lie in the regions that needed more room.
std::string TDeepRun::Which(TDeepGroup &Group, int Index, bool Region0, bool Region1) {
  TDeepArena &Arena = Group.Memory();
  Arena.ResetSlack();
  const TDeepPair Pair = Group.Lay(Index);
  auto InNeeded = [&](const char *P) { return Arena.RegionOf(P) == 0 ? Region0 : Region1; };
  const bool First = InNeeded(Pair.P1), Second = InNeeded(Pair.P2);
  if (First && !Second) return "P1";
  if (Second && !First) return "P2";
  return "P1 and P2";
}

// Makes the faulting case again with more readable bytes behind the
// terminators, then before the strings, until it runs: the first slack at
// which it runs is how far it read.
void TDeepRun::RecordFault(TDeepGroup &Group, int Index, const EProcessorFault &Fault) {
  TDeepArena &Arena = Group.Memory();
  const bool Memory = Fault.SignalNumber == SIGSEGV || Fault.SignalNumber == SIGBUS;
  // On read-only pages a fault at a readable byte is a write.
  const void *Address = FaultGuard::LastFaultAddress();
  if (Memory && Arena.ReadOnly() && Arena.RegionOf(Address) >= 0) {
    RecordWrite(Group, Index, Address);
    return;
  }
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::Fault;
  Finding.Group = Group.Name();
  Finding.Detail = Fault.what();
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
  Finding.Example = ExampleOf(Arena, Group.Lay(Index));
  Record(Finding);
}

// Where the write went, from the fault address; what it wrote, from the
// same case made again on writable pages.
void TDeepRun::RecordWrite(TDeepGroup &Group, int Index, const void *Address) {
  TDeepArena &Arena = Group.Memory();
  TDeepVerdict Finding;
  Finding.Class = TDeepClass::WritesToStrings;
  Finding.Group = Group.Name();
  Arena.KeepWritable = true;
  Arena.SetReadOnly(false);
  const TDeepPair Pair = Group.Lay(Index);
  Finding.Example = ExampleOf(Arena, Pair);
  const char *Target = static_cast<const char *>(Address);
  const bool InFirst = Arena.RegionOf(Pair.P1) == Arena.RegionOf(Target);
  const char *Origin = InFirst ? Pair.P1 : Pair.P2;
  Finding.Which = InFirst ? "P1" : "P2";
  Finding.Distance = static_cast<int>(Target - Origin);
  const int Held = static_cast<unsigned char>(*Target);
  volatile bool Faulted = false;
  try {
    RunGuarded([&] { CallCandidate(Routine, Pair.P1, Pair.P2); });
  } catch (const ECandidateFailure &) {
    Faulted = true;
  }
  CheckContract(Group);
  if (!Faulted) Finding.Written = static_cast<unsigned char>(*Target), Finding.Held = Held;
  Arena.KeepWritable = false;
  Arena.Refill();
  Record(Finding);
}

void TDeepRun::RecordInCase(TDeepGroup &Group, int Index, TDeepClass Class, const std::string &Detail) {
  TDeepVerdict Finding;
  Finding.Class = Class;
  Finding.Group = Group.Name();
  Finding.Detail = Detail;
  Finding.WithExample = true;
  TDeepArena &Arena = Group.Memory();
  Arena.SetReadOnly(false);
  Arena.ResetSlack();
  Finding.Example = ExampleOf(Arena, Group.Lay(Index));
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
  // A loaded routine is validated in its sandbox (harness/sandbox/LoadedRunner.h).
  if (const int Copy = SandboxedCopyOf(Routine); Copy >= 0) return LoadedRunner().DeepValidate(Copy, RandomPairs);
  CheckAndRestoreCallingContract();  // start from the state the contract describes
  TDeepRun Run(Routine);
  TDeepArena Arena, LongArena(DeepLongRegionPages);
  TPageEdgeCases PageEnd(Arena, TPageEdgeCases::PageEnd, 16);
  TPageEdgeCases PageStart(Arena, TPageEdgeCases::PageStart, 2);
  TPageCrossingCases PageCrossing(Arena);
  TByteCases ByteValues(Arena);
  TPositionCases Positions(Arena);
  TDeepPairCases DeepPairs(Arena);
  TAfterTerminatorCases AfterTerminator(Arena);
  TRandomCases Random(Arena, RandomPairs);
  TSamePointerCases SamePointer(Arena);
  TReadOnlyCases ReadOnly(Arena);
  TLongCases Long(LongArena);
  TDeepGroup *const Groups[] = {&PageEnd,         &PageStart, &PageCrossing, &ByteValues, &Positions, &DeepPairs,
                                &AfterTerminator, &Random,    &SamePointer,  &ReadOnly,   &Long};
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
