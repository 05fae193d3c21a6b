#pragma once
// The long options of a run with the user's own candidate:
//
//   --candidate FILE.o[:SYMBOL]   load it as entries 64..67 (also --candidate=...)
//   --only                        run only its entries (and those of --with), print, exit
//   --with CANDIDATE              also the four copies of a built-in candidate (repeatable)

#include <stdexcept>
#include <string>
#include <vector>

struct TCandidateSwitches {
  std::string Candidate;          // "" when absent
  bool Only = false;
  std::vector<std::string> With;  // built-in candidate names, in the order given
};

class EBadSwitch : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws EBadSwitch with a message for the user when a value is missing or
// unknown, --candidate is given twice, --only lacks --candidate, or --with
// lacks --only. Other arguments are left to the other switches.
TCandidateSwitches ParseCandidateSwitches(const std::vector<std::string> &Arguments);

// The list entries of built-in candidate Name (without copy letter), or
// none when it is not one.
std::vector<int> BuiltInEntriesOf(const std::string &Name);
