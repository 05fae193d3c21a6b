#pragma once
// Routines that compare correctly and then break the calling contract in one
// way each (tests/support/ContractBreakers.S, linked into every test
// executable); KeepsTheContract is the same comparison keeping it.

#include "base/contract/StrCompContract.h"

extern "C" {
int STRCOMP_CALL KeepsTheContract(const char *P1, const char *P2);
int STRCOMP_CALL ExecutesInt3(const char *P1, const char *P2);      // SIGTRAP
int STRCOMP_CALL ExecutesIcebp(const char *P1, const char *P2);     // SIGTRAP
int STRCOMP_CALL SetsTrapFlag(const char *P1, const char *P2);      // SIGTRAP
int STRCOMP_CALL JumpsIntoPadding(const char *P1, const char *P2);  // SIGTRAP
int STRCOMP_CALL LeavesDirectionFlagSet(const char *P1, const char *P2);
int STRCOMP_CALL LeavesAlignmentCheckSet(const char *P1, const char *P2);
int STRCOMP_CALL UnmasksX87Exceptions(const char *P1, const char *P2);
int STRCOMP_CALL LeavesX87Value(const char *P1, const char *P2);
int STRCOMP_CALL ChangesMxcsr(const char *P1, const char *P2);
}
