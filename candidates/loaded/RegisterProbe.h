#pragma once
// Checks that a routine keeps the registers of the candidate contract: EBX,
// ESI, EDI and EBP preserved and the stack pointer as it was. Used on a
// loaded candidate before it is listed, because a routine that breaks these
// corrupts the harness that calls it rather than its own result. The flags
// and floating-point state are left to the suites' calling-contract check,
// which fails the entry; the probe restores them afterwards.
//
//   const std::string Broken = RegisterBreaches(Routine);  // "" when none
//
// The routine runs a few times on short strings under the fault guard,
// through the one call site (platform/CandidateCall.h); a fault, a system
// call or no return is not a breach here (the validation reports it as
// "Failed"). A write above its return address is: it is named with the
// words written.

#include <string>

#include "base/contract/StrCompContract.h"

// "EBX, ESI" ... for the registers changed, "its caller's frame ([esp+8] =
// 0x41414141)" for a write above the return address, "" when none.
std::string RegisterBreaches(TStrCompFunction Routine);

// The same finding as bits (CALL_BREACH_*, platform/CandidateCall.h), and
// its words for bits found elsewhere (a candidate worker's probe), without
// the frame's words.
unsigned RegisterBreachMask(TStrCompFunction Routine);
std::string RegisterBreachNames(unsigned Mask, const std::string &Frame);
