#pragma once
// The run of `--candidate FILE.o --only [--with CANDIDATE ...]`: the loaded
// candidate's four entries, and the four entries of each --with candidate,
// each validated (the fifteen sub-tests), deep-validated and benchmarked on
// the form without a window. The report lines come back in three groups:
// validation lines and deep lines in entry order, then the benchmark lines
// fastest first. No results file is read or written.
//
//   const std::vector<std::string> Lines = RunOnly(Form, OnlyRunEntries(Switches.With));

#include <string>
#include <vector>

class TMainForm;

// Entries 64..67 of the loaded candidate, then those of each named built-in.
std::vector<int> OnlyRunEntries(const std::vector<std::string> &With);

// The deep-validation report line of list entry Entry, which is selected
// when it is called (DeepValidationLine); null for a run without deep lines.
using TDeepLineFunction = std::string (*)(int Entry);
extern TDeepLineFunction OnlyRunDeepLine;

// The form must have been created (FormCreate) with the candidate loaded.
std::vector<std::string> RunOnly(TMainForm &Form, const std::vector<int> &Entries);

// The whole unattended run on a form of its own: creates it, runs, writes
// the lines to standard output (LF line ends) and returns the exit status
// (0 when the entries ran, whatever their verdicts). Errors of the form's
// start-up propagate.
int RunOnlyProgram(const std::vector<std::string> &With);
