#pragma once
// The yardstick: the C library's own strcmp (the i386 routine this process
// links), called through a thunk of the candidates' register contract, so
// that the profile and the ranking can time it beside the candidates and a
// user sees whether any candidate beats what a C program already has.
//
//   const TCandidateEntry Yardstick = YardstickEntry();   // "libc_strcmp"
//
// The thunk adds its own cost to every call (a frame, the stack aligned,
// two pushes, the call); ThunkOverReturnAtOnce lets a run measure it:
// the thunk around a C function that returns at once, against the
// contract's own return-at-once routine. The yardstick is the program's
// own code, no stranger's, and runs in the program like the built-in
// candidates.

#include "base/contract/StrCompContract.h"
#include "candidates/table/CandidateTable.h"

extern "C" {
int STRCOMP_CALL LibraryStrcmpThunk(const char *P1, const char *P2);
int STRCOMP_CALL ThunkOverReturnAtOnce(const char *P1, const char *P2);
}

constexpr const char *YardstickName = "libc_strcmp";

// {YardstickName, LibraryStrcmpThunk}.
TCandidateEntry YardstickEntry();
