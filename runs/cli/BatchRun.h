#pragma once
// The switches of an unattended run.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct TBatchSwitches {
  bool DeleteResults = false;  // C
  bool BenchmarkAll = false;   // B
  bool ValidateAll = false;    // V
};

// True when the argument is "-" or "/" followed by exactly the letter, in
// either case.
bool IsSwitch(const std::string &Argument, char Letter);

// Looks for C, B and V among all the arguments; anything else is ignored.
TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments);

// Writes a results block that could not be written to its file, one line
// after the other, each ended by a line feed.
void PrintUnwrittenBlock(const std::vector<std::string> &Block, std::FILE *Stream);

class TFormServices;

// The frame of an unattended run: shows the window, then runs Body. A
// failure is shown by the default error handler; a block that could not be
// written goes to standard error first, since a message box may wait for
// the user. Where nobody can answer a message box the program then ends
// with status 1. True when Body ran through.
bool RunUnattended(TFormServices &Window, const std::function<void()> &Body);
