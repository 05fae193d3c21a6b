#include "platform/OwnExecutable.h"

#include <unistd.h>

#include <vector>

#include "platform/FileNames.h"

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
  return Path.empty() ? Path : FolderOf(Path);
}

std::string OwnExecutableName() { return BaseNameOf(OwnExecutableFileName()); }
