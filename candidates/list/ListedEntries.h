#pragma once
// The entries of the candidate list, in list order: the 64 built in
// (CandidateTable), then, when a candidate is loaded from an object file,
// its four copies <symbol>_a .. <symbol>_d as entries 64 to 67. Everything
// that walks or selects entries asks here, so with nothing loaded the list
// is exactly the built-in table.

#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"

// 64, or 68 with a loaded candidate.
int ListedEntryCount();

// Entry Index of the list; Index must lie in 0 .. ListedEntryCount() - 1.
// The name of a loaded entry stays valid until the next load or unload.
TCandidateEntry ListedEntry(int Index);

// The same, raising std::runtime_error("Invalid Function Number") for an
// index outside the list.
TCandidateEntry ListedEntryChecked(int Index);

// The indices of every listed entry, in list order.
std::vector<int> EveryListedEntry();

// The names of all listed entries, the list's items.
std::vector<std::string> ListedEntryNames();
