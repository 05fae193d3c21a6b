/*
 * Holds one mapping of Readable + 2 * Page bytes; changes of protection touch only the middle, and
 * the destructor unmaps it whole.
 */
#include "platform/GuardedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors/OSError.h"

TGuardedMemory::TGuardedMemory(std::size_t ReadablePages) {
  Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  Readable = ReadablePages * Page;
  // Map everything inaccessible, then open the middle.
  void *Mapped = mmap(nullptr, Readable + 2 * Page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Mapped == MAP_FAILED) RaiseLastOSError();
  Base = static_cast<char *>(Mapped);
  if (mprotect(Base + Page, Readable, PROT_READ | PROT_WRITE) != 0) {
    // Saved first because munmap may change errno. The destructor does not run when a constructor
    // throws, so the mapping is released here.
    const int Code = errno;
    munmap(Base, Readable + 2 * Page);
    RaiseOSError(Code);
  }
}

TGuardedMemory::~TGuardedMemory() { munmap(Base, Readable + 2 * Page); }

void TGuardedMemory::SetReadOnly(bool ReadOnly) {
  if (mprotect(Base + Page, Readable, ReadOnly ? PROT_READ : PROT_READ | PROT_WRITE) != 0) RaiseLastOSError();
}
