/*
 * C linkage keeps these names unmangled, so they match the labels in the assembly source. With
 * STRCOMP_CALL and the two string pointers each has the type of a candidate, and a test can pass
 * it wherever a comparison routine is taken.
 */
#pragma once
// Routines that misbehave as a user's candidate may
// (tests/support/HostileRoutines.S, linked into every test executable).

#include "base/contract/StrCompContract.h"

extern "C" {
int STRCOMP_CALL LoopsForever(const char *P1, const char *P2);
int STRCOMP_CALL WritesCallerFrame(const char *P1, const char *P2);
int STRCOMP_CALL ClobbersEbxOnCapital(const char *P1, const char *P2);
int STRCOMP_CALL ClobbersEsiOnCapital(const char *P1, const char *P2);
int STRCOMP_CALL LeavesEspLowOnCapital(const char *P1, const char *P2);
int STRCOMP_CALL ClobbersEbxAfter32EqualBytes(const char *P1, const char *P2);
int STRCOMP_CALL WritesStringsBeforeAnswer(const char *P1, const char *P2);
int STRCOMP_CALL WritesStringsAfterAnswer(const char *P1, const char *P2);
int STRCOMP_CALL CallsExit(const char *P1, const char *P2);
int STRCOMP_CALL CallsWrite(const char *P1, const char *P2);
}
