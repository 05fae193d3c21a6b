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

// Part of the program's options (runs/cli/ProgramOptions.h); the parser has
// refused a missing or unknown value, a second --candidate, --only without
// --candidate and --with without --only.
struct TCandidateSwitches {
  std::string Candidate;          // "" when absent
  bool Only = false;
  std::vector<std::string> With;  // built-in candidate names, in the order given, each once
};

// The list entries of built-in candidate Name (without copy letter), or
// none when it is not one.
std::vector<int> BuiltInEntriesOf(const std::string &Name);

// The check of a --with value: raises EUsageError unless Value names a
// built-in candidate.
void CheckBuiltInCandidate(const std::string &Option, const std::string &Value);
