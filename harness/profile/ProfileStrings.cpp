#include "harness/profile/ProfileStrings.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Where the buffers go when that place is free: the same addresses in
// every run, not only the same offsets in their pages. Some processors
// (AMD's Zen among them) predict a load's cache way from a hash of its
// whole virtual address, so two strings that collide there cost more; with
// addresses drawn anew by every process, one routine's cost at one point
// differed by 20 to 30 % from one run to the next.
constexpr std::uintptr_t PreferredAddress = 0x5F000000u;

char *PageAlignedBuffer(std::uintptr_t Preferred) {
  void *Bytes = mmap(reinterpret_cast<void *>(Preferred), TProfileStrings::BufferSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  // Taken already (or an old kernel that ignored the flag and chose another
  // place): anywhere the system likes.
  if (Bytes != MAP_FAILED && reinterpret_cast<std::uintptr_t>(Bytes) != Preferred) munmap(Bytes, TProfileStrings::BufferSize);
  if (Bytes == MAP_FAILED || reinterpret_cast<std::uintptr_t>(Bytes) != Preferred)
    Bytes = mmap(nullptr, TProfileStrings::BufferSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (Bytes == MAP_FAILED) throw std::bad_alloc();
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

void TProfileStrings::TFree::operator()(char *Bytes) const { munmap(Bytes, TProfileStrings::BufferSize); }

// The second buffer a few pages after the first (a gap between them).
TProfileStrings::TProfileStrings()
    : First(PageAlignedBuffer(PreferredAddress)), Second(PageAlignedBuffer(PreferredAddress + 2 * BufferSize)) {}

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
