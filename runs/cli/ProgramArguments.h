#pragma once
// The command line of the program, kept once at start.

#include <string>
#include <vector>

void SetProgramArguments(int Argc, const char *const *Argv);

// The arguments after the program name.
const std::vector<std::string> &ProgramArguments();
