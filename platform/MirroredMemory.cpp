#include "platform/MirroredMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/OSError.h"

TMirroredMemory::TMirroredMemory(std::size_t Pages) {
  Bytes = Pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const int File = memfd_create("strcomp-strings", MFD_CLOEXEC);
  if (File < 0) RaiseLastOSError();
  if (ftruncate(File, static_cast<off_t>(Bytes)) != 0) {
    const int Code = errno;
    close(File);
    RaiseOSError(Code);
  }
  void *W = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, File, 0);
  void *R = W == MAP_FAILED ? MAP_FAILED : mmap(nullptr, Bytes, PROT_READ, MAP_SHARED, File, 0);
  const int Code = errno;
  close(File);
  if (R == MAP_FAILED) {
    if (W != MAP_FAILED) munmap(W, Bytes);
    RaiseOSError(Code);
  }
  Write = static_cast<unsigned char *>(W);
  Read = static_cast<const unsigned char *>(R);
}

TMirroredMemory::~TMirroredMemory() {
  munmap(Write, Bytes);
  munmap(const_cast<unsigned char *>(Read), Bytes);
}
