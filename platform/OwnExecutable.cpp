#include "platform/OwnExecutable.h"

#include <unistd.h>

#include <vector>

std::string OwnExecutablePath() {
  std::vector<char> Buffer(4096);
  const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size() - 1);
  if (Length <= 0) return "";
  return std::string(Buffer.data(), static_cast<size_t>(Length));
}

std::string OwnExecutableFolder() {
  const std::string Path = OwnExecutablePath();
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return "";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string OwnExecutableName() {
  const std::string Path = OwnExecutablePath();
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
