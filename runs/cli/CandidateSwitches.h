#pragma once
// The long options of a run with the user's own candidate (rows of
// runs/cli/OptionTable.cpp):
//
//   --candidate FILE.o[:SYMBOL]   load it as entries 64..67 (also --candidate=...)
//   --only                        run only its entries (and those of --with), print, exit
//   --with CANDIDATE              also the four copies of a built-in candidate (repeatable)

#include <string>
#include <vector>

#include "runs/cli/UsageError.h"

struct TCandidateSwitches {
  std::string Candidate;          // "" when absent
  bool Only = false;
  std::vector<std::string> With;  // built-in candidate names, in the order given, each once
};

// Raises EUsageError with a message for the user when a value is missing or
// unknown, --candidate is given twice, --only lacks --candidate, or --with
// lacks --only. Other arguments are left to the other options.
TCandidateSwitches ParseCandidateSwitches(const std::vector<std::string> &Arguments);

// The list entries of built-in candidate Name (without copy letter), or
// none when it is not one.
std::vector<int> BuiltInEntriesOf(const std::string &Name);

// The check of a --with value: raises EUsageError unless Value names a
// built-in candidate.
void CheckBuiltInCandidate(const std::string &Option, const std::string &Value);
