#pragma once
// The 64 entries of the candidate list, in list order: entry i is copy
// i mod 4 (a..d) of candidate i div 4 + 1.

#include "base/contract/StrCompContract.h"

constexpr int CandidateCount = 16;
constexpr int CopiesPerCandidate = 4;
constexpr int EntryCount = CandidateCount * CopiesPerCandidate;

struct TCandidateEntry {
  const char *Name;           // entry name, also the list item's text
  TStrCompFunction Routine;   // the copy that bears that name
};

extern const TCandidateEntry CandidateTable[EntryCount];
