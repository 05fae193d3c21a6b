#include "candidates/loaded/ExecutableCopies.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors/OSError.h"

namespace {

constexpr std::uint8_t Int3 = 0xCC;

std::size_t RoundUp(std::size_t Value, std::size_t Unit) { return (Value + Unit - 1) / Unit * Unit; }

}  // namespace

TExecutableCopies::TExecutableCopies(const std::vector<std::uint8_t> &Code, bool Executable) : Runs(Executable) {
  // Each copy gets whole lines of its own, enough for the largest offset.
  Span = RoundUp(CopyOffsetStep * (CodeCopyCount - 1) + Code.size(), CodeLine);
  const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  Length = RoundUp(Span * CodeCopyCount, Page);
  void *Memory = mmap(nullptr, Length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Memory == MAP_FAILED) RaiseLastOSError();
  Base = static_cast<std::uint8_t *>(Memory);
  std::memset(Base, Int3, Length);
  for (int Copy = 0; Copy < CodeCopyCount; ++Copy)
    if (!Code.empty()) std::memcpy(Base + Span * Copy + CopyOffsetStep * Copy, Code.data(), Code.size());
  if (mprotect(Base, Length, Executable ? PROT_READ | PROT_EXEC : PROT_READ) != 0) {
    const int Error = errno;
    munmap(Base, Length);
    RaiseOSError(Error);
  }
}

TExecutableCopies::~TExecutableCopies() { munmap(Base, Length); }

const void *TExecutableCopies::Entry(int Copy) const { return Base + Span * Copy + CopyOffsetStep * Copy; }
