#pragma once
// The file of the running program.

#include <string>

// Full path of the program's own executable file ("" when unknown).
std::string OwnExecutablePath();

// The folder of that file, without a trailing separator.
std::string OwnExecutableFolder();

// Its name without folder, with extension.
std::string OwnExecutableName();
