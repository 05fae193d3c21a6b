#pragma once
// The command-line option "--json FILE" (or "--json=FILE"): beside -B, the
// benchmark record of the run is also written to FILE as JSON.
//
//   if (const int Status = CheckJsonOptionAtStart(ProgramArguments())) return Status;
//   ...
//   const std::string File = JsonExportFileName(ProgramArguments(), {results files});
//
// The check at start-up ends the program on a mistaken option before a run
// of minutes instead of after it.

#include <string>
#include <vector>

#include "runs/cli/UsageError.h"

// FILE of the option; empty without it. Raises EUsageError when FILE is
// missing (also when the next argument is an option, "-..." or "/B"), when
// the option is given twice, when -B is absent (the parser of
// runs/cli/CommandLine.h), or when FILE is one of ResultsFiles (the export
// would replace it).
std::string JsonExportFileName(const std::vector<std::string> &Arguments,
                               const std::vector<std::string> &ResultsFiles = {});

// Raises the error the export would end in when FILE names a folder, or its
// folder does not exist or cannot be written.
void CheckJsonExportFolder(const std::string &FileName);

// Both checks before any window: on a mistake writes "strcomp-bench: <reason>"
// to standard error and returns the exit status, 2 for a usage error (with
// its hint) and 1 for a file that cannot be written; 0 when all is fine.
int CheckJsonOptionAtStart(const std::vector<std::string> &Arguments);
