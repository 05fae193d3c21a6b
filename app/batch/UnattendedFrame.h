#pragma once
// The frame every unattended run shares: the window shown, the run's body,
// and one way to fail (the message shown, a block that could not be written
// kept on standard error, status 1 where nobody can answer a message box).
//
//   if (RunUnattended(Window, [&] { ...run, append the block... })) Window.Terminate(0);

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
