#include "platform/OwnExecutable.h"

#include <unistd.h>

#include <vector>

std::string OwnExecutableFileName() {
  std::vector<char> Buffer(256);
  for (;;) {
    const ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
    if (Length < 0) return std::string();
    // A result that fills the buffer may have been cut: try a larger one.
    if (static_cast<size_t>(Length) < Buffer.size()) return std::string(Buffer.data(), static_cast<size_t>(Length));
    Buffer.resize(Buffer.size() * 2);
  }
}

std::string OwnExecutableFolder() {
  const std::string Path = OwnExecutableFileName();
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos) return "";
  return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string OwnExecutableName() {
  const std::string Path = OwnExecutableFileName();
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
