#pragma once
// The two strings of a profile's point, placed at the point's offsets:
// P1 and P2 in page-aligned buffers of their own (at the same addresses in
// every run where those are free), so an offset within a
// 16-byte block is also the offset within a 64-byte line and a page, and
// the page-end alignment puts P2 PageEndDistance bytes before the end of a
// page whose next page is readable.
//
//   TProfileStrings Strings;
//   const TPointStrings Pair = Strings.Place(Point);   // valid until the next Place
//
// Bytes: printable ASCII letters in a fixed pattern, the same in both
// strings up to byte L; in the Differ layout byte L of P2 is one above that
// of P1 (P1 is the lower), then both end. Every terminator is followed by
// at least one more zero byte and readable memory to the end of its buffer.

#include <cstddef>
#include <memory>

#include "harness/profile/ProfileGrid.h"

struct TPointStrings {
  const char *P1 = nullptr;
  const char *P2 = nullptr;
};

// The longest string the grid hands over: its longest length, the byte
// that differs, the terminator and the spare byte.
constexpr int ProfileStringBytes = 4096 + 3;

class TProfileStrings {
 public:
  TProfileStrings();
  TPointStrings Place(const TProfilePoint &Point);

  // Each buffer's size: four pages, the longest string from the latest
  // start with room to spare behind it.
  static constexpr std::size_t BufferSize = 4 * ProfilePageSize;

 private:
  struct TFree {
    void operator()(char *Bytes) const;
  };
  std::unique_ptr<char, TFree> First, Second;
};

// The pattern byte at index I: 'a' .. 'z', never a terminator.
char ProfilePatternByte(int I);
