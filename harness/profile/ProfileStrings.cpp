#include "harness/profile/ProfileStrings.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

char *PageAlignedBuffer() {
  void *Bytes = std::aligned_alloc(ProfilePageSize, TProfileStrings::BufferSize);
  if (Bytes == nullptr) throw std::bad_alloc();
  return static_cast<char *>(Bytes);
}

// Length bytes of the pattern at Where, then Last when it is not zero,
// then the terminator and the spare byte; the rest of the buffer zero.
void Write(char *Buffer, char *Where, int Length, char Last) {
  std::memset(Buffer, 0, TProfileStrings::BufferSize);
  for (int I = 0; I < Length; ++I) Where[I] = ProfilePatternByte(I);
  if (Last != 0) Where[Length] = Last;
}

}  // namespace

char ProfilePatternByte(int I) { return static_cast<char>('a' + (I * 7) % 26); }

void TProfileStrings::TFree::operator()(char *Bytes) const { std::free(Bytes); }

TProfileStrings::TProfileStrings() : First(PageAlignedBuffer()), Second(PageAlignedBuffer()) {}

TPointStrings TProfileStrings::Place(const TProfilePoint &Point) {
  const TProfileAlignment &Alignment = ProfileAlignments().at(static_cast<std::size_t>(Point.Alignment));
  char *P1 = First.get() + Alignment.P1Offset;
  char *P2 = Alignment.PageEnd ? Second.get() + ProfilePageSize - PageEndDistance : Second.get() + Alignment.P2Offset;
  const bool Differ = Point.Layout == TProfileLayout::Differ;
  const char Own = ProfilePatternByte(Point.Length);
  Write(First.get(), P1, Point.Length, Differ ? Own : 0);
  // One above a letter is still a printable byte, never a terminator.
  Write(Second.get(), P2, Point.Length, Differ ? static_cast<char>(Own + 1) : 0);
  return {P1, P2};
}
