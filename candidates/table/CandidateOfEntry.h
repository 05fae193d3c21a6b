#pragma once
// The candidate an entry is a copy of: its name without the copy letter,
// "StrComp_Vol_IA32_8_a" -> "StrComp_Vol_IA32_8"; a name without a copy
// letter ("libc_strcmp") is its own candidate.

#include <string>

inline std::string CandidateOfEntry(const std::string &Name) {
  const std::size_t Size = Name.size();
  if (Size > 2 && Name[Size - 2] == '_' && Name[Size - 1] >= 'a' && Name[Size - 1] <= 'd')
    return Name.substr(0, Size - 2);
  return Name;
}
