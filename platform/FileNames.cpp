/*
 * Both functions split at the last slash, so "a/b/" gives the folder "a/b" and an empty base name.
 */
#include "platform/FileNames.h"

std::string FolderOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

std::string BaseNameOf(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}
