#pragma once
// The return-at-once routine of the candidate contract: returns 0 without
// reading anything. Times the harness's own cost.

#include "base/contract/StrCompContract.h"

extern "C" int STRCOMP_CALL ReturnAtOnce(const char *P1, const char *P2);
