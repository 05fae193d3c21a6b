#pragma once
// The switches of an unattended run.

#include <string>
#include <vector>

struct TBatchSwitches {
  bool DeleteResults = false;  // C
  bool BenchmarkAll = false;   // B
  bool ValidateAll = false;    // V
};

// Looks for C, B and V among all the arguments ("-" or "/" and exactly the
// letter, either case); arguments that are no option are ignored. Raises
// EUsageError for a mistaken long option (runs/cli/CommandLine.h).
TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments);
