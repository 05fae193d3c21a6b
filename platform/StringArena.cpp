/*
 * Maps one shared block twice: a view that stays writable, and an aligned view readable only in up
 * to two windows. The constructor reserves address space and places the second view inside it.
 * Open remembers the current windows so that it can close them before it opens the next.
 */
#include "platform/StringArena.h"

#include <sys/mman.h>
#include <time.h>

#include <cerrno>
#include <cstdint>

#include "base/errors/OSError.h"

TStringArena::TStringArena(std::size_t Size, std::size_t Alignment) : Bytes(Size) {
  void *W = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (W == MAP_FAILED) RaiseLastOSError();
  Write = static_cast<unsigned char *>(W);
  // Room to align the second view, then the view itself put there (mremap
  // of size 0 duplicates a shared mapping), inaccessible.
  Reserved = Bytes + Alignment;
  void *R = mmap(nullptr, Reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (R == MAP_FAILED) {
    // Saved first, because munmap may change errno.
    const int Code = errno;
    munmap(W, Bytes);
    RaiseOSError(Code);
  }
  Reservation = static_cast<char *>(R);
  // Rounds up: 0x12345000 with an Alignment of 0x10000 gives 0x12350000. This skips less than
  // Alignment bytes, so the view still fits in the reservation.
  const std::uintptr_t At = (reinterpret_cast<std::uintptr_t>(R) + Alignment - 1) / Alignment * Alignment;
  void *View = mremap(W, 0, Bytes, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void *>(At));
  if (View == MAP_FAILED || mprotect(View, Bytes, PROT_NONE) != 0) {
    const int Code = errno;
    munmap(R, Reserved);
    munmap(W, Bytes);
    RaiseOSError(Code);
  }
  Read = static_cast<char *>(View);
}

TStringArena::~TStringArena() {
  // The second view lies inside the reservation and goes with it.
  munmap(Reservation, Reserved);
  munmap(Write, Bytes);
}

std::int64_t TStringArena::OffsetOf(const void *Address) const {
  const char *At = static_cast<const char *>(Address);
  if (At < Read || At >= Read + Bytes) return -1;
  return At - Read;
}

void TStringArena::Open(const std::int64_t Lo[2], const std::int64_t Hi[2]) {
  // Unchanged windows cost no system call.
  if (Lo[0] == OpenLo[0] && Hi[0] == OpenHi[0] && Lo[1] == OpenLo[1] && Hi[1] == OpenHi[1]) return;
  // The old windows close before the new ones open: where they overlap, the other order would shut
  // pages just opened. Empty windows are skipped.
  for (int K = 0; K < 2; ++K)
    if (OpenHi[K] > OpenLo[K] && mprotect(Read + OpenLo[K], static_cast<std::size_t>(OpenHi[K] - OpenLo[K]), PROT_NONE) != 0)
      RaiseLastOSError();
  for (int K = 0; K < 2; ++K) OpenLo[K] = OpenHi[K] = 0;
  for (int K = 0; K < 2; ++K)
    if (Hi[K] > Lo[K] && mprotect(Read + Lo[K], static_cast<std::size_t>(Hi[K] - Lo[K]), PROT_READ) != 0)
      RaiseLastOSError();
  for (int K = 0; K < 2; ++K) OpenLo[K] = Lo[K], OpenHi[K] = Hi[K];
}

// Time the thread spends asleep is not counted.
double ThreadSeconds() {
  timespec Now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + 1e-9 * static_cast<double>(Now.tv_nsec);
}
