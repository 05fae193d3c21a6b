#pragma once
// Reads a counterexample back from the text of a deep validation line and
// makes it again in fresh memory, as the line says: each string at its
// printed offset within a page, with the bytes printed before it and after
// its terminator, every other byte the printed fill.
//
//   const TReplay Replay = ParseCounterexample(Field);
//   const int Result = Replay.Run(Routine);
//
// Knows nothing of how the deep validation built the case: only the text.

#include <optional>
#include <string>

#include "base/contract/StrCompContract.h"

struct TReplayString {
  std::string Bytes, Before, After;
  unsigned Offset = 0;
};

struct TReplay {
  TReplayString First, Second;
  // For strings in one buffer: which one starts first and how far the other
  // lies behind it; -1 for two buffers.
  int Shared = -1;
  bool SecondInFirst = true;
  unsigned char Fill = 0;
  int Expected = 0, Result = 0;

  // Lays the strings out and calls Routine once; also gives the
  // reference's sign for the same memory.
  int Run(TStrCompFunction Routine, int *ReferenceSign = nullptr) const;
};

// The counterexample field of a "Wrong order" line; nullopt when it does
// not read as one.
std::optional<TReplay> ParseCounterexample(const std::string &Field);
