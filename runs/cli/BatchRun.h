#pragma once
// The switches of an unattended run.

#include <string>
#include <vector>

struct TBatchSwitches {
  bool DeleteResults = false;  // C
  bool BenchmarkAll = false;   // B
  bool ValidateAll = false;    // V
};

// True when the argument is "-" or "/" followed by exactly the letter, in
// either case.
bool IsSwitch(const std::string &Argument, char Letter);

// Looks for C, B and V among all the arguments; anything else is ignored.
TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments);
