/*
 * Builds the operating system's record from two sources: an os-release text gives the product
 * name, and uname gives the kernel numbers and build text. An absent file and a text without the
 * key both come out as an empty string, and that is what moves ReadOSVersion on to its next choice
 * of name. The two parsers work only on the strings passed to them.
 */
#include "machine/description/OSVersion.h"

#include <sys/utsname.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "base/errors/OSError.h"

namespace {

std::string ReadWholeFile(const char *FileName) {
  std::ifstream Stream(FileName, std::ios::binary);
  if (!Stream) return std::string();
  std::ostringstream Text;
  Text << Stream.rdbuf();
  return Text.str();
}

// An os-release value: either bare or in single or double quotes, where a
// backslash escapes the next character.
std::string UnquotedValue(const std::string &Value) {
  if (Value.empty() || (Value[0] != '"' && Value[0] != '\'')) return Value;
  const char Quote = Value[0];
  std::string Result;
  for (size_t I = 1; I < Value.size() && Value[I] != Quote; ++I) {
    // The escaped character is added without being compared with Quote, so \" does not end the
    // value. A backslash at the very end has nothing to escape and is kept as it is.
    if (Value[I] == '\\' && I + 1 < Value.size()) ++I;
    Result += Value[I];
  }
  return Result;
}

}  // namespace

std::string PrettyNameOf(const std::string &OSReleaseText) {
  std::istringstream Lines(OSReleaseText);
  std::string Line;
  const std::string Key = "PRETTY_NAME=";
  while (std::getline(Lines, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // The key must stand at the start of the line, and the first such line decides, even if its
    // value is empty.
    if (Line.compare(0, Key.size(), Key) == 0) return UnquotedValue(Line.substr(Key.size()));
  }
  return std::string();
}

void ParseKernelRelease(const std::string &Release, int &Major, int &Minor, int &Patch) {
  int *Parts[] = {&Major, &Minor, &Patch};
  // Zeroed before parsing because the loop below may stop early: "6.1-rc2" ends at the '-' after
  // the second number and leaves Patch at 0.
  for (int *Part : Parts) *Part = 0;
  size_t Position = 0;
  for (int *Part : Parts) {
    if (Position >= Release.size() || !std::isdigit(static_cast<unsigned char>(Release[Position]))) break;
    while (Position < Release.size() && std::isdigit(static_cast<unsigned char>(Release[Position])))
      *Part = *Part * 10 + (Release[Position++] - '0');
    if (Position >= Release.size() || Release[Position] != '.') break;
    ++Position;
  }
}

TOSVersionRecord ReadOSVersion() {
  struct utsname Names;
  if (uname(&Names) != 0) RaiseLastOSError();
  TOSVersionRecord Record;
  Record.ProductName = PrettyNameOf(ReadWholeFile("/etc/os-release"));
  if (Record.ProductName.empty()) Record.ProductName = PrettyNameOf(ReadWholeFile("/usr/lib/os-release"));
  if (Record.ProductName.empty()) Record.ProductName = "Linux";
  ParseKernelRelease(Names.release, Record.Major, Record.Minor, Record.Build);
  Record.ServicePack = Names.version;
  return Record;
}
