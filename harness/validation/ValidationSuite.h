#pragma once
// The validation suite: fifteen sub-tests that compare the sign of a
// routine's result with that of the reference comparison.
//
//   const TValidationResult Result = ValidateRoutine(Routine, Context.Seed);
//   Context.Seed = Result.End;                    // the shared generator moves on
//
// The sub-tests call the routine through the call site that checks its
// registers and stack (platform/CandidateCall.h), with the strings in pages
// it can only read. Three of them draw from the shared generator, whose
// state the caller passes in and gets back, so the inputs of a run depend
// only on the draws before it.

#include <cstdint>

#include "base/contract/StrCompContract.h"

class TRunProgress;

// Unsigned byte difference at the first differing position or at P1's
// terminator; 0 at once for the same address.
int ReferenceStrComp(const char *P1, const char *P2);

// The sub-tests; true when it passed. What the routine does wrong (a fault,
// a write to its strings, a system call, no return, a broken register)
// raises ECandidateFailure.
bool ValidateShortStrings(TStrCompFunction Routine);
bool ValidateTwoCharStrings(TStrCompFunction Routine);
bool ValidateRandomByte(TStrCompFunction Routine, std::uint32_t &Seed);
bool ValidateFirstByte(TStrCompFunction Routine);
bool ValidateSecondByte(TStrCompFunction Routine);
bool ValidateFirstBytePairs(TStrCompFunction Routine);
bool ValidateByteWindow(TStrCompFunction Routine, int K);
bool ValidateDeepWindow(TStrCompFunction Routine);
bool ValidateSelfCompare(TStrCompFunction Routine);
bool ValidateSelfCompareRandom(TStrCompFunction Routine, std::uint32_t &Seed);
bool ValidateGrowingPair(TStrCompFunction Routine, std::uint32_t &Seed);

// Sub-tests 1 to 15 in order, stopping at the first that fails.
bool RunValidationSuite(TStrCompFunction Routine, std::uint32_t &Seed);

// The verdict of the fifteen sub-tests on one routine and the generator state
// they leave.
struct TValidationResult {
  bool Passed = false;
  std::uint32_t End = 0;
};

// The suite from the generator state Start; the routine's own failures
// (ECandidateFailure) are its verdict "Failed", the draws made until then
// counted in End. The harness's own errors (memory, pages) propagate: no
// verdict on the routine. With a channel (Stop), a stop asked for there
// (from any thread) ends the suite between sub-tests or between chunks of a
// few hundred calls with ERunStopped: no verdict.
TValidationResult ValidateRoutine(TStrCompFunction Routine, std::uint32_t Start, const TRunProgress *Stop = nullptr);

// The same, counting the results the routine gave (Calls) and keeping the
// sign of the last (Last): a candidate worker's raw facts of a failure.
TValidationResult ValidateRoutineRecorded(TStrCompFunction Routine, std::uint32_t Start, std::uint64_t &Calls,
                                          int &Last);

// The verdict and state that a routine earns which gave the reference's
// answer for its first Calls - 1 results, Last for the one after, and
// nothing more (a fault or breach at the next call): decided here, the
// suite run again against the reference. Asked: the calls the suite made
// (Calls when it stopped at that result, Calls + 1 when it went on to a
// call the routine did not answer).
TValidationResult ReplayValidation(std::uint64_t Calls, int Last, std::uint32_t Start, std::uint64_t &Asked);
