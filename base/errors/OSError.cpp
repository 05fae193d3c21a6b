/*
 * Pairs an error code with its message in one exception; RaiseLastOSError must run before another
 * call changes errno.
 */
#include "base/errors/OSError.h"

#include <cerrno>
#include <cstring>

#include "base/text/Format.h"

std::string OSErrorMessage(int Code) {
  if (Code == 0) return "A call to an OS function failed";
  return Format("System Error.  Code: %d.\r\n%s", Code, std::strerror(Code));
}

void RaiseOSError(int Code) { throw EOSError(Code, OSErrorMessage(Code)); }

void RaiseLastOSError() { RaiseOSError(errno); }
