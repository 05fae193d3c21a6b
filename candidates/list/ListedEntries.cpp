#include "candidates/list/ListedEntries.h"

#include <stdexcept>

#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/loaded/ExecutableCopies.h"

int ListedEntryCount() { return EntryCount + (CandidateLoaded() ? CodeCopyCount : 0); }

TCandidateEntry ListedEntry(int Index) {
  if (Index < EntryCount) return CandidateTable[Index];
  return {LoadedCopyName(Index - EntryCount), LoadedCopy(Index - EntryCount)};
}

TCandidateEntry ListedEntryChecked(int Index) {
  if (Index < 0 || Index >= ListedEntryCount()) throw std::runtime_error("Invalid Function Number");
  return ListedEntry(Index);
}

std::vector<int> EveryListedEntry() {
  std::vector<int> Entries(static_cast<std::size_t>(ListedEntryCount()));
  for (std::size_t I = 0; I < Entries.size(); ++I) Entries[I] = static_cast<int>(I);
  return Entries;
}

std::vector<std::string> ListedEntryNames() {
  std::vector<std::string> Names;
  for (int I = 0; I < ListedEntryCount(); ++I) Names.push_back(ListedEntry(I).Name);
  return Names;
}
