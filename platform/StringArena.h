#pragma once
// Memory for the strings of a case, mapped twice: a writable view for the
// harness and a view for the candidate that is inaccessible except for the
// windows opened read-only. The candidate's view starts on a boundary of
// Alignment bytes, so the low address bits of an offset in it are those of
// the address.
//
//   TStringArena Arena(8 << 20, 65536);
//   Arena.Writable()[Offset] = 'a';                 // the harness writes here
//   const std::int64_t Lo[2] = {4096, 65536}, Hi[2] = {8192, 69632};
//   Arena.Open(Lo, Hi);                             // the two windows, read-only
//   Routine(Arena.Readable() + Offset, ...);
//
// Open changes page rights only where the windows changed. Raises EOSError
// when the memory cannot be mapped. ThreadSeconds is the calling thread's
// processor time.

#include <cstddef>
#include <cstdint>

class TStringArena {
 public:
  TStringArena(std::size_t Bytes, std::size_t Alignment);
  ~TStringArena();
  TStringArena(const TStringArena &) = delete;
  TStringArena &operator=(const TStringArena &) = delete;

  unsigned char *Writable() const { return Write; }
  const char *Readable() const { return Read; }
  std::size_t Size() const { return Bytes; }
  // Offset of Address in the candidate's view, -1 outside it.
  std::int64_t OffsetOf(const void *Address) const;
  // Windows [Lo[k], Hi[k]), page-aligned, within the arena.
  void Open(const std::int64_t Lo[2], const std::int64_t Hi[2]);

 private:
  std::size_t Bytes = 0, Reserved = 0;
  unsigned char *Write = nullptr;
  char *Read = nullptr, *Reservation = nullptr;
  std::int64_t OpenLo[2] = {0, 0}, OpenHi[2] = {0, 0};
};

double ThreadSeconds();
