#pragma once
// The command-line option "--jobs N" (or "--jobs=N"): how many worker
// processes the validation runs use; 1 validates in the program itself. The
// program's options carry N (TProgramOptions::Jobs, runs/cli/ProgramOptions.h)
// to the run contexts (TRunContext::Jobs).

#include <string>

constexpr unsigned MaxJobs = 256;

// The option table's check of N: a whole number from 1 to MaxJobs, else an
// EUsageError naming the value.
void CheckJobs(const std::string &Option, const std::string &Value);
