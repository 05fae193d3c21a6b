/*
 * Plays the cases of a group through a routine and turns each call's end into one outcome for the
 * sink. Run loops over guarded stretches. Within a stretch, a case is made, laid into the arena,
 * called, checked against the calling contract and reported, while a fault surfaces as an
 * exception that Run classifies and reports itself. The case, layout and outcome sit in a
 * heap-held state shared by both paths, so they survive a jump out of a call.
 */
#include "harness/deep/DeepExecution.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>

#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/StringArena.h"
#include "platform/candidate_stack/BoundedStack.h"

struct TDeepExecution::TState {
  TStringArena Memory{static_cast<std::size_t>(DeepArenaBytes), static_cast<std::size_t>(DeepBlock)};
  TBoundedStack Stack;
  std::optional<TBoundedStack::TUse> Use;
  std::optional<TSteppedCalls> Stepped;
  // The case under way and what became of it: here, not in a frame that a
  // fault's jump skips.
  TDeepCase Case;
  TDeepLayout Layout;
  TDeepOutcome Outcome;
  // The bytes the last case set, to be filled back.
  std::int64_t DirtyLo[2] = {0, 0}, DirtyHi[2] = {0, 0};
  const char *P[2] = {nullptr, nullptr};

  // Writes Case as Layout places it; false for a case that cannot be laid out.
  bool Lay() {
    Layout = LayOutCase(Case);
    // Returning here leaves the dirty ranges as they are, so the next case that can be laid out
    // still clears the earlier bytes.
    if (!Layout.Valid) return false;
    unsigned char *W = Memory.Writable();
    // Both old ranges are filled back before either string is written, since a new string may lie
    // where the other one's old bytes were.
    for (int K = 0; K < 2; ++K)
      if (DirtyHi[K] > DirtyLo[K]) std::memset(W + DirtyLo[K], DeepFillByte, static_cast<std::size_t>(DirtyHi[K] - DirtyLo[K]));
    for (int K = 0; K < 2; ++K) {
      DirtyLo[K] = DirtyHi[K] = 0;
      // The other string's bytes and dirty range already cover this one, so its own range stays
      // empty.
      if (Layout.SharedIn == 1 - K) continue;  // a suffix of the other string
      const TDeepString &S = Case.S[K];
      unsigned char *At = W + Layout.P[K];
      std::memcpy(At - S.Before.size(), S.Before.data(), S.Before.size());
      std::memcpy(At, S.Bytes.data(), S.Bytes.size());
      At[S.Bytes.size()] = 0;
      std::memcpy(At + S.Bytes.size() + 1, S.After.data(), S.After.size());
      // With P at 100, 4 bytes before, 3 in the string and 2 after, the range is 96 up to but
      // excluding 106, terminator included.
      DirtyLo[K] = Layout.P[K] - static_cast<std::int64_t>(S.Before.size());
      DirtyHi[K] = Layout.P[K] + static_cast<std::int64_t>(S.Bytes.size() + 1 + S.After.size());
    }
    Memory.Open(Layout.Lo, Layout.Hi);
    P[0] = Memory.Readable() + Layout.P[0];
    P[1] = Memory.Readable() + Layout.P[1];
    return true;
  }
};

namespace {

// The guarded stretch: nothing in this frame needs a destructor; the case
// under way is in *Next when a fault jumps out. -1 when the sink or the
// budget ended the group.
int RunStretch(TDeepExecution::TState &S, TStrCompFunction Routine, const TDeepGroup &Group, const TDeepSink &Sink,
               volatile int *Next, double Deadline, int Count) {
  for (int I = *Next; I < Count; ++I) {
    *Next = I;
    Group.Make(I, S.Case);
    // A case that cannot be laid out is passed over without a call to the sink; RunOne relies on
    // this to keep its preset error.
    if (!S.Lay()) continue;
    if (S.Case.Stepped && !S.Stepped) S.Stepped.emplace();
    S.Outcome.End = TDeepEnd::Returned;
    S.Outcome.FaultAt = -1;
    S.Outcome.Write = false;
    S.Outcome.Signal = 0;
    S.Outcome.Result = S.Case.Stepped ? CallCandidateStepped(Routine, S.P[0], S.P[1]) : CallCandidate(Routine, S.P[0], S.P[1]);
    S.Outcome.Contract = CheckAndRestoreCallingContract();
    if (!Sink(I, S.Case, S.Outcome)) return -1;
    // The clock is read only at indexes divisible by 64, after the sink has had the case.
    if (Deadline > 0 && (I & 63) == 0 && ThreadSeconds() > Deadline) return -1;
  }
  return Count;
}

}  // namespace

TDeepExecution::TDeepExecution(TStrCompFunction Routine) : State(new TState), Routine(Routine) {
  std::memset(State->Memory.Writable(), DeepFillByte, State->Memory.Size());
  State->Use.emplace(State->Stack);
}

TDeepExecution::~TDeepExecution() {
  State->Stepped.reset();
  State->Use.reset();
}

void TDeepExecution::Run(const TDeepGroup &Group, const TDeepSink &Sink, double Seconds, int From, int To) {
  // Clears whatever the calling thread left changed, so that it is not charged to the first case.
  CheckAndRestoreCallingContract();
  const double Deadline = Seconds > 0 ? ThreadSeconds() + Seconds : 0;
  // Volatile because the guarded stretch writes it and the handlers below read it after a jump.
  volatile int Next = From;
  const int Count = To < 0 ? Group.Count() : std::min(To, Group.Count());
  TState &S = *State;
  while (Next < Count && !IsStopped) {
    TDeepOutcome &Out = S.Outcome;
    Out = TDeepOutcome();
    try {
      RunGuarded([&] {
        const int Last = RunStretch(S, Routine, Group, Sink, &Next, Deadline, Count);
        // A stretch ended by the sink or the budget also moves Next to Count, which ends the loop.
        Next = Last < 0 ? Count : Last;
      });
      continue;
    } catch (const ENoReturn &) {
      Out.End = TDeepEnd::NoReturn;
      IsStopped = true;
    } catch (const ECallingContract &Breach) {
      Out.End = TDeepEnd::Breach;
      Out.Contract = Breach.Changes;
      // Restores what is still changed and adds it to the registers the exception named.
      const std::string More = CheckAndRestoreCallingContract();
      if (!More.empty()) Out.Contract += ", " + More;
    } catch (const EProcessorFault &Fault) {
      Out.Signal = Fault.SignalNumber;
      Out.Detail = Fault.what();
      if (Fault.SignalNumber == SIGSEGV || Fault.SignalNumber == SIGBUS) {
        const void *Address = FaultGuard::LastFaultAddress();
        Out.End = S.Stack.Overflow(Address) ? TDeepEnd::StackLimit : TDeepEnd::MemoryFault;
        Out.FaultAt = S.Memory.OffsetOf(Address);
        Out.Write = FaultGuard::LastFaultWasWrite();
      } else {
        Out.End = Fault.SignalNumber == SIGSYS ? TDeepEnd::SystemCall : TDeepEnd::Signal;
      }
    } catch (const ECandidateFailure &Failure) {
      Out.End = TDeepEnd::Signal;
      Out.Detail = Failure.what();
    }
    // After a fault in case 7, Next still holds 7: the sink gets 7 and the next stretch starts at
    // 8.
    const int At = Next;
    Next = At + 1;
    if (!Sink(At, S.Case, Out)) break;
  }
  S.Stepped.reset();
}

namespace {

// A group of the one case given.
class TOneCase : public TDeepGroup {
 public:
  explicit TOneCase(const TDeepCase &Case) : Case(Case) {}
  const char *Name() const override { return "replay"; }
  int Count() const override { return 1; }
  void Make(int, TDeepCase &Into) const override { Into = Case; }

 private:
  // A reference, not a copy: the caller's case must outlive this group, as it does during RunOne.
  const TDeepCase &Case;
};

}  // namespace

TDeepOutcome TDeepExecution::RunOne(const TDeepCase &Case) {
  TDeepOutcome Result;
  Result.End = TDeepEnd::Signal;
  Result.Detail = "the case cannot be laid out: " + LayOutCase(Case).Error;
  Run(TOneCase(Case), [&Result](int, const TDeepCase &, const TDeepOutcome &Outcome) {
    Result = Outcome;
    return true;
  });
  return Result;
}
