#pragma once
// The code bytes of an entry routine, read from this test executable's
// symbol table (its size) and file (its bytes).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/elf/ElfImage.h"

inline std::vector<std::uint8_t> EntryCode(const std::string &EntryName) {
  char Path[4096];
  const ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
  if (Length <= 0) return {};
  Path[Length] = 0;
  TElfImage Image;
  if (!Image.Load(Path)) return {};
  const auto Symbol = Image.FindSymbol(EntryName);
  if (!Symbol) return {};
  return Image.BytesAt(Symbol->Value, Symbol->Size);
}

// sbb eax, eax; or eax, 1; ret -- -1 or +1 from the carry of the comparison
// that found the difference, with no branch choosing the sign.
inline bool FormsSignFromBorrow(const std::vector<std::uint8_t> &Code) {
  static const std::vector<std::uint8_t> Sequence = {0x19, 0xC0, 0x83, 0xC8, 0x01, 0xC3};
  for (size_t I = 0; I + Sequence.size() <= Code.size(); ++I)
    if (std::equal(Sequence.begin(), Sequence.end(), Code.begin() + I)) return true;
  return false;
}
