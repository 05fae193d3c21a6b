#pragma once
// Four copies of a piece of machine code in memory of their own, placed as
// the built-in candidate copies are: copy k (k = 0..3) starts at offset 20*k
// of a 64-byte line, so the copies start at 0, 4, 8 and 12 modulo 16.
//
//   TExecutableCopies Copies(Code);        // mapped, filled, then sealed
//   auto *Routine = Copies.Entry(2);       // the copy at offset 40
//
// The memory is mapped private and writable, every byte set to int3 (so a
// routine that runs off its end traps), the code copied in, and only then
// made read-only and, in a candidate worker only (Executable), executable;
// it is never writable and executable at once. The program itself keeps
// read-only copies: their addresses and bytes, never code it can run.
// Nothing in it runs before the constructor returns. The mapping lives as
// long as the object.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int CodeCopyCount = 4;
constexpr std::size_t CodeLine = 64;
constexpr std::size_t CopyOffsetStep = 20;

class TExecutableCopies {
 public:
  // Throws EOSError when the system refuses the memory or its protection.
  TExecutableCopies(const std::vector<std::uint8_t> &Code, bool Executable);
  ~TExecutableCopies();
  TExecutableCopies(const TExecutableCopies &) = delete;
  TExecutableCopies &operator=(const TExecutableCopies &) = delete;

  // The address of copy k.
  const void *Entry(int Copy) const;
  bool Executable() const { return Runs; }

 private:
  std::uint8_t *Base = nullptr;
  std::size_t Length = 0;
  std::size_t Span = 0;  // whole lines per copy
  bool Runs = false;
};
