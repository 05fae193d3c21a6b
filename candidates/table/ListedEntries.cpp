/*
 * Joins the built-in table and the loaded copies into one index range, asking for the loaded state
 * on each call so that the list follows it.
 */
#include "candidates/table/ListedEntries.h"

#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/loaded/ExecutableCopies.h"

int ListedEntryCount() { return EntryCount + (CandidateLoaded() ? CodeCopyCount : 0); }

TCandidateEntry ListedEntry(int Index) {
  if (Index < EntryCount) return CandidateTable[Index];
  // Loaded copies count from 0: entry 66 is copy 2.
  return {LoadedCopyName(Index - EntryCount), LoadedCopy(Index - EntryCount)};
}

std::vector<std::string> ListedEntryNames() {
  std::vector<std::string> Names;
  for (int I = 0; I < ListedEntryCount(); ++I) Names.push_back(ListedEntry(I).Name);
  return Names;
}
