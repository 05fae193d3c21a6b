#pragma once
// The command-line option "--json FILE" (or "--json=FILE"): beside -B, the
// benchmark record of the run is also written to FILE as JSON; beside
// --rank, the ranking's rounds.
//
//   if (const int Status = CheckJsonOptionAtStart(Options)) return Status;
//   ...
//   const std::string File = JsonExportFileName(Options, {results files});
//
// The check at start-up ends the program on a mistaken option before a run
// of minutes instead of after it.

#include <string>
#include <vector>

#include "runs/cli/UsageError.h"

struct TProgramOptions;

// FILE of the option; empty without it. The parser has refused a missing
// FILE (also when the next argument is an option, "-..." or "/B"), a second
// --json, and --json without -B or --rank (runs/cli/CommandLine.h). Raises
// EUsageError when -V runs instead of --rank, or when FILE leads to one of
// ResultsFiles, to any results file, or to the object file of --candidate
// (runs/files/OutputPath.h: the export would replace it).
std::string JsonExportFileName(const TProgramOptions &Options, const std::vector<std::string> &ResultsFiles = {});

// Raises the error the export would end in when FILE leads to a folder or
// no regular file, or its folder (after symbolic links) does not exist or
// cannot be written.
void CheckJsonExportFolder(const std::string &FileName);

// Both checks before any window: on a mistake writes "strcomp-bench: <reason>"
// to standard error and returns the exit status, 2 for a usage error (with
// its hint) and 1 for a file that cannot be written; 0 when all is fine.
int CheckJsonOptionAtStart(const TProgramOptions &Options);
