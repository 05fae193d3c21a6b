#pragma once
// The validation suite: fifteen sub-tests that compare the sign of the
// selected candidate's result with that of the reference comparison.

#include <functional>

class TMainForm;

// Unsigned byte difference at the first differing position or at P1's
// terminator; 0 at once for the same address.
int ReferenceStrComp(const char *P1, const char *P2);

// The sub-tests, each calling StrCompFunction through the call site that
// checks its registers and stack (platform/CandidateCall.h), with the
// strings in pages it can only read; true when it passed. What the candidate
// does wrong (a fault, a write to its strings, a system call, no return, a
// broken register) raises ECandidateFailure.
bool ValidateShortStrings();
bool ValidateTwoCharStrings();
bool ValidateRandomByte();
bool ValidateFirstByte();
bool ValidateSecondByte();
bool ValidateFirstBytePairs();
bool ValidateByteWindow(int K);
bool ValidateDeepWindow();
bool ValidateSelfCompare();
bool ValidateSelfCompareRandom();
bool ValidateGrowingPair();

// Sub-tests 1 to 15 in order, stopping at the first that fails.
bool RunValidationSuite();

// The Validate button's handler around a suite: caption "Running", the box
// blue and a repaint, then Suite on the selected entry, its report line and
// colour, caption "Validate"; an error of Suite counts as "Failed". The
// handler runs it with RunValidationSuite; a run in worker processes with
// the verdict a worker found.
void ValidateSelectedEntry(TMainForm &Form, const std::function<bool()> &Suite);
