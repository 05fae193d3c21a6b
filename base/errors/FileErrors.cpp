/*
 * Builds the message in one overload; the one taking an error number converts it with strerror and
 * delegates.
 */
#include "base/errors/FileErrors.h"

#include <cstring>
#include <stdexcept>

void RaiseFileError(const char *What, const std::string &FileName, const std::string &Reason) {
  throw std::runtime_error(std::string(What) + " \"" + FileName + "\". " + Reason);
}

void RaiseFileError(const char *What, const std::string &FileName, int Error) {
  RaiseFileError(What, FileName, std::string(std::strerror(Error)));
}
