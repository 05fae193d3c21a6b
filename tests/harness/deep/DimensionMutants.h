#pragma once
// Routines with the candidate contract for the deep validation's tests:
// each wrong along one dimension of the cases (DimensionMutants.cpp), the
// ones that misuse their stack (StackMutants.S), and correct ones that look
// wrong.

#include "base/contract/StrCompContract.h"

extern "C" {
int STRCOMP_CALL KeepsPointersBelowEsp(const char *P1, const char *P2);
int STRCOMP_CALL StackGrowsWithLength(const char *P1, const char *P2);
int STRCOMP_CALL BalancedX87AndMmx(const char *P1, const char *P2);  // correct
}

int STRCOMP_CALL WrongAtBlockOffsets13And6(const char *P1, const char *P2);
int STRCOMP_CALL ReadsBeforePageAlignedP2(const char *P1, const char *P2);
int STRCOMP_CALL WrongWhenLow16BitsShared(const char *P1, const char *P2);
int STRCOMP_CALL ReadsPastP1WhenP2Below(const char *P1, const char *P2);
int STRCOMP_CALL Counter19Bits(const char *P1, const char *P2);
int STRCOMP_CALL WrongInLane13PastHead(const char *P1, const char *P2);
int STRCOMP_CALL WrongForFEAgainst02(const char *P1, const char *P2);
int STRCOMP_CALL ReadsAlignedBlockBeforeP1(const char *P1, const char *P2);
int STRCOMP_CALL WrongPastPageCrossingOfP2(const char *P1, const char *P2);
// The calling contract broken in one case only.
int STRCOMP_CALL LeavesDirectionFlagForOneLayout(const char *P1, const char *P2);  // P2 page-aligned, P1 not
int STRCOMP_CALL LeavesX87ValueAtLengthFive(const char *P1, const char *P2);       // P1 of 5 characters
// Correct.
int STRCOMP_CALL UnalignedWordsCheckedAgainstPageEnd(const char *P1, const char *P2);
int STRCOMP_CALL AlignedWordsExactZeroTest(const char *P1, const char *P2);
int STRCOMP_CALL SamePointerShortcut(const char *P1, const char *P2);
