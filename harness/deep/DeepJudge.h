#pragma once
// The judge of the deep validation: from a case and the raw outcome of its
// call (DeepExecution.h), what the routine did wrong, if anything. Pure:
// it needs neither the routine nor the memory the case ran in, only the
// case's layout (LayOutCase), so it may run in another process than the
// execution.
//
//   TDeepFinding Findings[2];
//   const int Count = JudgeCase(Case, Outcome, Findings);   // 0, 1 or 2
//
// A result whose sign differs from the unsigned byte order is a wrong
// order. A memory fault is placed against the case's readable windows: a
// write anywhere near the strings is "Writes to its strings" at its
// distance from the nearest string; a read in the inaccessible page after
// a string's window is "Reads past terminator", its distance the fault
// address less the terminator's; one in the page before a window "Reads
// before string", its distance the string's first byte less the fault
// address. The string stays where the case put it: these are the
// distances at which the routine, on its own path, touched memory it may
// not. A fault elsewhere, a signal or a system call is "Fault"; a stack
// that ran into its limit is "Fault" naming the limit; anything of the
// calling contract left changed is "Contract", with the case.

#include <string>

#include "harness/deep/DeepCase.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepVerdict.h"

struct TDeepFinding {
  TDeepClass Class = TDeepClass::Passed;
  int Expected = 0, Result = 0;
  long Distance = 0;
  std::string Which;
  std::string Detail;
};

int JudgeCase(const TDeepCase &Case, const TDeepOutcome &Outcome, TDeepFinding Findings[2]);

// A quick look for the execution's sink: true when the outcome needs the judge.
bool NeedsJudge(const TDeepCase &Case, const TDeepOutcome &Outcome);
