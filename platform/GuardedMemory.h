#pragma once
// Readable pages fenced by an inaccessible (PROT_NONE) page on each side, so
// that a read of the byte before Begin() or of the byte at End() faults.
//
//   TGuardedMemory Region(4);               // four readable pages
//   char *Last = Region.End() - 1;          // the last readable byte
//
// Raises EOSError when the pages cannot be mapped or protected. The pages
// are writable too and start zero-filled; SetReadOnly(true) takes the right
// to write away and SetReadOnly(false) gives it back.

#include <cstddef>

class TGuardedMemory {
 public:
  explicit TGuardedMemory(std::size_t ReadablePages);
  ~TGuardedMemory();
  TGuardedMemory(const TGuardedMemory &) = delete;
  TGuardedMemory &operator=(const TGuardedMemory &) = delete;

  char *Begin() const { return Base + Page; }
  char *End() const { return Base + Page + Readable; }
  std::size_t PageSize() const { return Page; }
  void SetReadOnly(bool ReadOnly);

 private:
  std::size_t Page = 0;
  std::size_t Readable = 0;
  char *Base = nullptr;
};
