#pragma once
// Routines with the candidate contract that fault on purpose
// (tests/support/FaultyRoutines.S, linked into every test executable).

#include "base/contract/StrCompContract.h"

extern "C" {
int STRCOMP_CALL ReadsAddressZero(const char *P1, const char *P2);  // SIGSEGV
int STRCOMP_CALL ExecutesUd2(const char *P1, const char *P2);       // SIGILL
int STRCOMP_CALL DividesByZero(const char *P1, const char *P2);     // SIGFPE
}
