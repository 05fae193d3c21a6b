#include "platform/MirroredMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors/OSError.h"

TMirroredMemory::TMirroredMemory(std::size_t Pages) {
  Bytes = Pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Shared anonymous pages, and a second mapping of the same pages (mremap
  // of size 0 duplicates a shared mapping) made read-only. No file: a
  // file-size limit of the process does not apply.
  void *W = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (W == MAP_FAILED) RaiseLastOSError();
  void *R = mremap(W, 0, Bytes, MREMAP_MAYMOVE);
  if (R == MAP_FAILED || mprotect(R, Bytes, PROT_READ) != 0) {
    const int Code = errno;
    if (R != MAP_FAILED) munmap(R, Bytes);
    munmap(W, Bytes);
    RaiseOSError(Code);
  }
  Write = static_cast<unsigned char *>(W);
  Read = static_cast<const unsigned char *>(R);
}

TMirroredMemory::~TMirroredMemory() {
  munmap(Write, Bytes);
  munmap(const_cast<unsigned char *>(Read), Bytes);
}
