#pragma once
// The standings commands of the command line, run before any window:
// --import FILE|FOLDER ... into a store, then --standings printed or
// written (text, json or html). Both with --store URL, or the default store.
//
//   if (WantsStandingsProgram(Options)) return RunStandingsProgram(Options);
//
// Exit status 0 when everything was imported and printed; 1 when a file was
// refused (the others are stored), the store failed (nothing of the file
// under way stored), or the output could not be written; 2 for a usage
// error (another unattended command beside them, an unknown format).

#include <string>

struct TProgramOptions;

bool WantsStandingsProgram(const TProgramOptions &Options);
int RunStandingsProgram(const TProgramOptions &Options);

// Stores the block a run has just appended to FileName when the options
// name --store; does nothing otherwise. Raises the store's error.
void StoreRunBlock(const TProgramOptions &Options, const std::string &FileName);
