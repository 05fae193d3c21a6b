#pragma once
// The command-line option "--json FILE" (or "--json=FILE"): beside -B, the
// benchmark record of the run is also written to FILE as JSON.
//
//   const std::string File = JsonExportFileName(ProgramArguments());
//   if (!File.empty()) CheckJsonExportFolder(File);  // before the run
//
// Both are asked at start-up, so that a mistaken option ends the program
// before a run of minutes instead of after it.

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
// the option is given twice, when -B is absent, or when FILE is one of
// ResultsFiles (the export would replace it).
std::string JsonExportFileName(const std::vector<std::string> &Arguments,
                               const std::vector<std::string> &ResultsFiles = {});

// Raises the error the export would end in when FILE names a folder, or its
// folder does not exist or cannot be written.
void CheckJsonExportFolder(const std::string &FileName);
