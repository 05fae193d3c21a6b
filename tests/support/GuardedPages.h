#pragma once
// Test memory with PROT_NONE pages around it, to catch reads outside a string.
//
// TGuardedPage gives one readable page with an inaccessible page before and
// after it. AtEnd(Text, Extra) places Text plus its terminator so that exactly
// Extra further bytes are readable behind the terminator; AtStart places it
// at the first byte of the page, behind the inaccessible one.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

class TGuardedPage {
 public:
  TGuardedPage() {
    PageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    Base = static_cast<char *>(mmap(nullptr, 3 * PageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (Base == MAP_FAILED) throw std::runtime_error("mmap failed");
    if (mprotect(Base + PageSize, PageSize, PROT_READ | PROT_WRITE) != 0)
      throw std::runtime_error("mprotect failed");
  }
  ~TGuardedPage() { munmap(Base, 3 * PageSize); }
  TGuardedPage(const TGuardedPage &) = delete;
  TGuardedPage &operator=(const TGuardedPage &) = delete;

  char *Begin() const { return Base + PageSize; }
  char *End() const { return Base + 2 * PageSize; }
  // The start of an inaccessible page: any read there faults.
  char *Inaccessible() const { return Base; }

  // Text and its terminator, then exactly Extra readable bytes (filled with
  // Fill) up to the end of the page.
  const char *AtEnd(const std::string &Text, size_t Extra = 0, char Fill = 'Z') const {
    char *Start = End() - Extra - Text.size() - 1;
    std::memcpy(Start, Text.data(), Text.size());
    Start[Text.size()] = 0;
    std::memset(Start + Text.size() + 1, Fill, Extra);
    return Start;
  }
  // Text at Offset bytes from the page start, terminator and one spare byte.
  const char *AtStart(const std::string &Text, size_t Offset = 0) const {
    char *Start = Begin() + Offset;
    std::memcpy(Start, Text.data(), Text.size());
    Start[Text.size()] = 0;
    Start[Text.size() + 1] = 0;
    return Start;
  }
  // Bytes that run up to the page end with no terminator.
  const char *Unterminated(const std::string &Text) const {
    char *Start = End() - Text.size();
    std::memcpy(Start, Text.data(), Text.size());
    return Start;
  }

 private:
  size_t PageSize = 0;
  char *Base = nullptr;
};
