#pragma once
// The command-line option "--jobs N" (or "--jobs=N"): how many worker
// processes the validation runs use; 1 validates in the program itself.
//
//   SetValidationJobs(JobsOption(ProgramCommandLine()));   // 0 keeps the default

#include <string>

class TCommandLine;

constexpr unsigned MaxJobs = 256;

// The option table's check of N: a whole number from 1 to MaxJobs, else an
// EUsageError naming the value.
void CheckJobs(const std::string &Option, const std::string &Value);

// N of the option, 0 without it (the table's check has accepted it).
unsigned JobsOption(const TCommandLine &Line);
