/*
 * Turns the raw outcome of one call into at most two findings. NeedsJudge is the cheap filter and
 * JudgeCase the full decision; both compare only the sign of the result, so its magnitude never
 * matters. JudgeCase branches on how the call ended and hands memory faults to MemoryFinding,
 * which lays the case out again to turn a bare address into a distance from a string.
 */
#include "harness/deep/DeepJudge.h"

#include <cstdlib>

#include "base/contract/Sign.h"
#include "base/text/Format.h"
#include "platform/candidate_stack/BoundedStack.h"

namespace {

const char *const Names[2] = {"P1", "P2"};

void MemoryFinding(const TDeepCase &Case, const TDeepOutcome &Outcome, TDeepFinding &F) {
  // Plain Fault is the fallback: it stands when the address is unknown, the layout is invalid or
  // neither string's window is near. A closer match below replaces it and clears the detail.
  F.Class = TDeepClass::Fault;
  F.Detail = Outcome.Detail;
  if (Outcome.FaultAt < 0) return;
  const TDeepLayout L = LayOutCase(Case);
  if (!L.Valid) return;
  const std::int64_t At = Outcome.FaultAt;
  // The string whose pages the address is nearest to; in a shared buffer
  // the outer string, or both when the fault is past their one terminator.
  long Best = -1;
  for (int K = 0; K < 2; ++K) {
    // SharedIn is the index of the outer string, so the inner one is skipped here.
    if (L.SharedIn == 1 - K) continue;
    const std::int64_t P = L.P[K];
    const std::int64_t Terminator = P + static_cast<std::int64_t>(Case.S[K].Bytes.size());
    const std::string Which = L.SharedIn >= 0 && At >= L.Hi[K] ? "P1 and P2" : Names[K];
    TDeepFinding Candidate;
    if (Outcome.Write && At >= L.Lo[K] - DeepPage && At < L.Hi[K] + DeepPage) {
      Candidate.Class = TDeepClass::WritesToStrings;
      Candidate.Distance = static_cast<long>(At - P);
      Candidate.Which = Names[K];
      // In a shared buffer: from the string that starts nearer below it.
      if (L.SharedIn == K && At >= L.P[1 - K]) {
        // With P1 at 1000, P2 inside it at 1004 and a write at 1006, this reports P2 + 2 rather
        // than P1 + 6.
        Candidate.Distance = static_cast<long>(At - L.P[1 - K]);
        Candidate.Which = Names[1 - K];
      }
    } else if (!Outcome.Write && At >= L.Hi[K] && At < L.Hi[K] + DeepPage) {
      Candidate.Class = TDeepClass::ReadsPastTerminator;
      Candidate.Distance = static_cast<long>(At - Terminator);
      Candidate.Which = Which;
    } else if (!Outcome.Write && At < L.Lo[K] && At >= L.Lo[K] - DeepPage) {
      Candidate.Class = TDeepClass::ReadsBeforeString;
      Candidate.Distance = static_cast<long>(P - At);
      Candidate.Which = Names[K];
    } else {
      continue;
    }
    const long Far = std::labs(Candidate.Distance);
    // The strict comparison keeps P1 when both strings are equally far.
    if (Best < 0 || Far < Best) {
      Best = Far;
      F.Class = Candidate.Class;
      F.Distance = Candidate.Distance;
      F.Which = Candidate.Which;
      F.Detail.clear();
    }
  }
}

}  // namespace

bool NeedsJudge(const TDeepCase &Case, const TDeepOutcome &Outcome) {
  return Outcome.End != TDeepEnd::Returned || !Outcome.Contract.empty() || Sign(Outcome.Result) != ExpectedSign(Case);
}

int JudgeCase(const TDeepCase &Case, const TDeepOutcome &Outcome, TDeepFinding Findings[2]) {
  int Count = 0;
  TDeepFinding &F = Findings[0];
  F = TDeepFinding();
  switch (Outcome.End) {
    case TDeepEnd::Returned:
      if (Sign(Outcome.Result) != ExpectedSign(Case)) {
        F.Class = TDeepClass::WrongOrder;
        F.Expected = ExpectedSign(Case);
        F.Result = Outcome.Result;
        ++Count;
      }
      if (!Outcome.Contract.empty()) {
        // Without a wrong order Count is still 0, so this reuses Findings[0]; after one it fills
        // Findings[1].
        TDeepFinding &C = Findings[Count++];
        C = TDeepFinding();
        C.Class = TDeepClass::Contract;
        C.Detail = Outcome.Contract;
      }
      return Count;
    case TDeepEnd::Breach:
      F.Class = TDeepClass::Contract;
      F.Detail = Outcome.Contract;
      return 1;
    case TDeepEnd::NoReturn: F.Class = TDeepClass::NoReturn; return 1;
    case TDeepEnd::StackLimit:
      F.Class = TDeepClass::Fault;
      F.Detail = Format("stack deeper than %d bytes ", static_cast<int>(CandidateStackBytes)) + Outcome.Detail;
      return 1;
    case TDeepEnd::MemoryFault: MemoryFinding(Case, Outcome, F); return 1;
    case TDeepEnd::Signal:
    case TDeepEnd::SystemCall:
      F.Class = TDeepClass::Fault;
      F.Detail = Outcome.Detail;
      return 1;
  }
  return 0;
}
