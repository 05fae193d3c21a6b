// The message of an operating system's error.
#include "base/errors/OSError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

// Pins the message built from an error code, a fixed sentence for code 0, and that raising takes
// its code from errno.
TEST(OSError, MessageFromCodeAndSystemText) {
  EXPECT_EQ(OSErrorMessage(ENOENT), std::string("System Error.  Code: 2.\r\n") + std::strerror(ENOENT));
  EXPECT_EQ(OSErrorMessage(0), "A call to an OS function failed");
  // Set right before the raise, since a library call in between may overwrite errno.
  errno = EACCES;
  try {
    RaiseLastOSError();
    FAIL() << "no error";
  } catch (const EOSError &Error) {
    EXPECT_EQ(Error.ErrorCode, EACCES);
    EXPECT_EQ(Error.what(), OSErrorMessage(EACCES));
  }
}
