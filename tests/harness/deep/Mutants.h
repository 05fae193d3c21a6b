/*
 * Gives C++ code the prototypes of string comparisons that share one signature, so each can be
 * passed wherever a pointer to such a routine is taken. They have C linkage because the
 * definitions are in assembly: the symbol carries no parameter types, so the linker cannot notice
 * a prototype that disagrees with its definition. STRCOMP_CALL has to stand in each declaration,
 * as the caller is compiled against it.
 */
#pragma once
// Routines with the candidate contract, each wrong in one way
// (tests/harness/deep/Mutants.S).

#include "base/contract/StrCompContract.h"

extern "C" {
int STRCOMP_CALL ByteLoopStrComp(const char *P1, const char *P2);  // correct
int STRCOMP_CALL SignedByteStrComp(const char *P1, const char *P2);
int STRCOMP_CALL ReadsByteBeforeP1(const char *P1, const char *P2);
int STRCOMP_CALL ReadsOnePastTerminator(const char *P1, const char *P2);  // within the contract
int STRCOMP_CALL ReadsTwoPastTerminator(const char *P1, const char *P2);
int STRCOMP_CALL ReadsFourPastTerminator(const char *P1, const char *P2);
int STRCOMP_CALL ReadsEightPastTerminator(const char *P1, const char *P2);
int STRCOMP_CALL FirstSixteenOnly(const char *P1, const char *P2);
int STRCOMP_CALL IgnoresLastOfEqualLength(const char *P1, const char *P2);
int STRCOMP_CALL WrongPast300(const char *P1, const char *P2);
int STRCOMP_CALL CaseMaskAfter32(const char *P1, const char *P2);
int STRCOMP_CALL SignedAt1024To2047(const char *P1, const char *P2);
int STRCOMP_CALL Counter16Equal(const char *P1, const char *P2);
int STRCOMP_CALL WritesStringBack(const char *P1, const char *P2);
int STRCOMP_CALL ByteWideDifference(const char *P1, const char *P2);
int STRCOMP_CALL UnrolledMissesTerminator(const char *P1, const char *P2);
int STRCOMP_CALL HasZeroWithoutNot(const char *P1, const char *P2);
int STRCOMP_CALL DwordsInMemoryOrder(const char *P1, const char *P2);
int STRCOMP_CALL DwordDifferencePastTerminator(const char *P1, const char *P2);
int STRCOMP_CALL UnalignedVectorNoPageCheck(const char *P1, const char *P2);
// Correct, in ways that look wrong.
int STRCOMP_CALL AlignedVectorStrComp(const char *P1, const char *P2);
// PCMPISTRI raises an invalid-opcode exception on a processor without SSE4.2, so the caller has to
// check for the feature before calling this one.
int STRCOMP_CALL PcmpistriStrComp(const char *P1, const char *P2);  // needs SSE4.2
int STRCOMP_CALL ExtremeResults(const char *P1, const char *P2);
int STRCOMP_CALL ThreeWayResults(const char *P1, const char *P2);
}
