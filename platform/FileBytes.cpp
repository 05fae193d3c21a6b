#include "platform/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "base/errors/FileErrors.h"

namespace {

[[noreturn]] void Fail(const std::string &FileName, const std::string &Reason) {
  RaiseFileError("Cannot read file", FileName, Reason);
}

// Closes the descriptor on every way out.
struct TDescriptor {
  int Handle;
  ~TDescriptor() {
    if (Handle >= 0) close(Handle);
  }
};

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string &FileName, std::size_t Limit) {
  // Without blocking, so that a pipe or device named by mistake is refused
  // below instead of waiting for a writer; regular files ignore the flag.
  const TDescriptor File{open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (File.Handle < 0) Fail(FileName, std::strerror(errno));
  struct stat Status;
  if (fstat(File.Handle, &Status) != 0) Fail(FileName, std::strerror(errno));
  if (!S_ISREG(Status.st_mode)) Fail(FileName, "Not a regular file");
  if (static_cast<unsigned long long>(Status.st_size) > Limit)
    Fail(FileName, "It is larger than " + std::to_string(Limit) + " bytes");
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Status.st_size));
  std::size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t Got = read(File.Handle, Bytes.data() + Done, Bytes.size() - Done);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) Fail(FileName, std::strerror(errno));
    if (Got == 0) break;  // the file shrank while being read
    Done += static_cast<std::size_t>(Got);
  }
  Bytes.resize(Done);
  return Bytes;
}
