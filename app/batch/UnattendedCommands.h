#pragma once
// The unattended commands the command line may ask for, one row each, in
// the order in which they win: -B over -V, and --rank, then --deep-validate,
// only without either. The batch handler (BatchRunMessageHandler) deletes
// the results files first for -C, then runs the first row asked for.
//
//   if (const TUnattendedCommand *Command = UnattendedCommandFor(Options)) Command->Run(Form, Options);

#include <vector>

class TMainForm;
struct TProgramOptions;

struct TUnattendedCommand {
  const char *Name;                                              // the option that asks for it: "-B"
  bool (*Asked)(const TProgramOptions &Options);                 // whether the options ask for it
  void (*Run)(TMainForm &Form, const TProgramOptions &Options);  // runs it and ends the program
};

// Every row, the one that wins first.
const std::vector<TUnattendedCommand> &UnattendedCommands();

// The first row the options ask for; nullptr when they ask for none (no
// option, or -C alone).
const TUnattendedCommand *UnattendedCommandFor(const TProgramOptions &Options);
