/*
 * Throws file errors as std::runtime_error with the file name in quotes, and splits names at their
 * last slash.
 */
#include "platform/FileErrors.h"

#include <cstring>
#include <stdexcept>

void RaiseFileError(const char *What, const std::string &FileName, const std::string &Reason) {
  throw std::runtime_error(std::string(What) + " \"" + FileName + "\". " + Reason);
}

void RaiseFileError(const char *What, const std::string &FileName, int Error) {
  RaiseFileError(What, FileName, std::string(std::strerror(Error)));
}

std::string FolderOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos) return ".";
  // Without the case for 0, "/run.json" would give substr(0, 0), an empty folder.
  return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

std::string BaseNameOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  // A trailing slash leaves nothing: "out/" gives "".
  return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}
