/*
 * Makes assembly routines callable as TStrCompFunction values, so that a test can run DeepValidate
 * on each and compare the verdict with what the routine is known to do; C linkage keeps the names
 * unmangled, as the assembler's labels need them.
 */
#pragma once
// Routines with the candidate contract, each wrong in one way
// (tests/deep_validation/Mutants.S).

#include "candidates/table/StrCompContract.h"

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
}
