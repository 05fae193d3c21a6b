#pragma once
// The command-line option "--json FILE" (or "--json=FILE"): beside -B, the
// benchmark record of the run is also written to FILE as JSON; beside
// --rank, the ranking's rounds.
//
//   if (const int Status = CheckJsonOptionAtStart(ProgramArguments())) return Status;
//   ...
//   const std::string File = JsonExportFileName(ProgramArguments(), {results files});
//
// The check at start-up ends the program on a mistaken option before a run
// of minutes instead of after it.

#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be carried out as written.
class EUsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// FILE of the option; empty without it. Raises EUsageError when FILE is
// missing (also when the next argument is a switch, "-..." or "/B"), when
// the option is given twice, when neither -B nor --rank (without -V) runs,
// or when FILE is one of ResultsFiles (the export would replace it).
std::string JsonExportFileName(const std::vector<std::string> &Arguments,
                               const std::vector<std::string> &ResultsFiles = {});

// Raises the error the export would end in when FILE names a folder, or its
// folder does not exist or cannot be written.
void CheckJsonExportFolder(const std::string &FileName);

// Both checks before any window: on a mistake writes "strcomp-bench: <reason>"
// to standard error and returns the exit status 1, as for the other long
// options; 0 when the command line is fine.
int CheckJsonOptionAtStart(const std::vector<std::string> &Arguments);
