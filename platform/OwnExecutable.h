#pragma once
// The full path of the running program's own executable file.

#include <string>

// readlink("/proc/self/exe"); empty when the link cannot be read.
std::string OwnExecutableFileName();
