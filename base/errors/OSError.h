#pragma once
// The error raised when an operating-system service fails: its message carries
// the error code and the system's text for it.

#include <stdexcept>
#include <string>

class EOSError : public std::runtime_error {
 public:
  EOSError(int Code, const std::string &Message) : std::runtime_error(Message), ErrorCode(Code) {}
  int ErrorCode;
};

// "System Error.  Code: %d.\r\n%s" of Code and strerror(Code), or
// "A call to an OS function failed" when Code is 0.
std::string OSErrorMessage(int Code);

[[noreturn]] void RaiseOSError(int Code);

// Raises the error of the current errno.
[[noreturn]] void RaiseLastOSError();
