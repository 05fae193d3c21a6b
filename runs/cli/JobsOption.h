#pragma once
// The command-line option "--jobs N" (or "--jobs=N"): how many worker
// processes the validation runs use; 1 validates in the program itself.
//
//   SetValidationJobs(JobsOption(Arguments));

#include <stdexcept>
#include <string>
#include <vector>

constexpr unsigned MaxJobs = 256;

class EBadJobs : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// N of the option, 0 without it. Throws EBadJobs when N is missing, not a
// whole number from 1 to MaxJobs, or the option is given twice.
unsigned JobsOption(const std::vector<std::string> &Arguments);
