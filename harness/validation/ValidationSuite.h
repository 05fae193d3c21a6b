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
#include <functional>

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
// PieceDone, when given, hears each piece of the suite passed (below: 0
// to ValidationPieceCount - 1, in order), on the thread that runs it, from
// the program's own run as from a candidate worker's; it must only take
// note (it may be called between two calls of the routine).
using TPieceDone = std::function<void(int Piece)>;
TValidationResult ValidateRoutine(TStrCompFunction Routine, std::uint32_t Start, const TRunProgress *Stop = nullptr,
                                  const TPieceDone &PieceDone = {});

// The sub-test (1 to 15) that piece Piece belongs to: sub-test 13 is
// pieces 12 to 155, one per part.
int SubTestOfPiece(int Piece);

// The suite in pieces, as a candidate worker runs it for the program, one
// request each (runs/sandbox/SandboxRunner.h): sub-tests 1 to 12, sub-test
// 13 in 144 parts, sub-tests 14 and 15. Run in order from one state, the
// pieces make the suite's calls and draws, and a routine passes all of them
// exactly when it passes the suite.
constexpr int ValidationPieceCount = 158;

// What an honest routine does in a piece: its calls and, at most, about
// the bytes it reads in them (a piece's bounds of time are made from these).
struct TValidationPieceWork {
  std::uint64_t Calls = 0;
  std::uint64_t Bytes = 0;
};
TValidationPieceWork ValidationPieceWork(int Piece);

// The digest of every result's sign in call order: from Start, one step a
// result, D * 31 + sign + 2 modulo 2^64 (cheap on 32 bits; two sequences
// that differ in one sign always differ here).
constexpr std::uint64_t ValidationDigestStart = 1;
inline std::uint64_t ValidationDigestStep(std::uint64_t Digest, int Sign) {
  return Digest * 31 + static_cast<std::uint64_t>(Sign + 2);
}

// The raw facts of a routine's run of one piece: whether it passed, the
// state it left, its results (how many, their digest, the last one's sign).
struct TValidationFacts {
  bool Passed = false;
  std::uint32_t End = 0;
  std::uint64_t Calls = 0;
  std::uint64_t Digest = ValidationDigestStart;
  int Last = 0;
};

// Piece Piece from state Start; the routine's failures are its verdict.
TValidationFacts ValidatePieceRecorded(TStrCompFunction Routine, int Piece, std::uint32_t Start);

// The reference routine's facts of a piece from Start, run once per piece
// and start (pieces that draw nothing once in all) and then kept.
TValidationFacts ReferenceValidationPiece(int Piece, std::uint32_t Start);

// The facts a routine earns in a piece that gave the reference's answer
// for its first Calls - 1 results there, Last for the one after, and
// nothing more (a fault or breach at the next call): decided here, the
// piece run again against the reference. Asked: the calls the piece made
// (Calls when it stopped at that result, Calls + 1 when it went on to a
// call the routine did not answer).
TValidationFacts ReplayValidationPiece(int Piece, std::uint32_t Start, std::uint64_t Calls, int Last,
                                       std::uint64_t &Asked);
