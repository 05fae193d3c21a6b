#pragma once
// The full path of the running program's own executable file.

#include <string>

// readlink("/proc/self/exe"); empty when the link cannot be read.
std::string OwnExecutableFileName();

// The folder of that file, without a trailing separator.
std::string OwnExecutableFolder();

// Its name without folder, with extension.
std::string OwnExecutableName();
