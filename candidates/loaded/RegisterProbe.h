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
// The routine runs a few times on short strings under the fault guard; a
// fault is not a breach here (the validation reports it as "Failed").

#include <string>

#include "candidates/table/StrCompContract.h"

// "EBX, ESI" ... for the registers changed, "" when none.
std::string RegisterBreaches(TStrCompFunction Routine);
