#pragma once
// The standings options of the command line, as one typed value inside the
// program's options (runs/cli/ProgramOptions.h).

#include <string>
#include <vector>

struct TStandingsOptions {
  std::vector<std::string> Import;  // --import FILE|FOLDER (repeatable), and the arguments after it
  std::string Store;                // --store URL; "" for the default store
  bool Show = false;                // --standings
  std::string Target;               // --target T; "" for every target
  std::string Format = "text";      // --format FORMAT FILE
  std::string OutputFile;           // "" or "/dev/stdout": standard output
  bool Given() const { return !Import.empty() || Show; }
};
