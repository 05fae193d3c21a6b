#pragma once
// Pages mapped twice: a writable view for the harness and a read-only view
// of the same bytes for a candidate, so a routine that writes to its strings
// faults at once while the harness keeps writing between calls at no cost.
//
//   TMirroredMemory Strings(4);
//   unsigned char *S = Strings.Writable();      // the harness builds here
//   Routine(Strings.ReadOnly(S), ...);          // the candidate reads there
//
// Raises EOSError when the pages cannot be made or mapped.

#include <cstddef>

class TMirroredMemory {
 public:
  explicit TMirroredMemory(std::size_t Pages);
  ~TMirroredMemory();
  TMirroredMemory(const TMirroredMemory &) = delete;
  TMirroredMemory &operator=(const TMirroredMemory &) = delete;

  unsigned char *Writable() const { return Write; }
  std::size_t Size() const { return Bytes; }
  // The read-only view of a byte of the writable one.
  const char *ReadOnly(const unsigned char *At) const {
    return reinterpret_cast<const char *>(Read + (At - Write));
  }

 private:
  std::size_t Bytes = 0;
  unsigned char *Write = nullptr;
  const unsigned char *Read = nullptr;
};
