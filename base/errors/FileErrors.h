#pragma once
// The one form of a file's error message.
//
//   if (File < 0) RaiseFileError("Cannot open file", FileName, errno);
//   // std::runtime_error: Cannot open file "x.txt". No such file or directory
//
// Every module that reads or writes a user's file raises its errors through
// these, so that each message names the file the same way.

#include <string>

// Raises std::runtime_error "<What> "<FileName>". <Reason>".
[[noreturn]] void RaiseFileError(const char *What, const std::string &FileName, const std::string &Reason);

// The same with the system's text for the error number.
[[noreturn]] void RaiseFileError(const char *What, const std::string &FileName, int Error);
