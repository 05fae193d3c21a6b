/*
 * Finds a built-in candidate's copies in the table by name and refuses names without a full set.
 */
#include "runs/cli/CandidateSwitches.h"

#include "candidates/table/CandidateTable.h"
#include "runs/cli/UsageError.h"

// The index gives the copy letter: with four copies, entry 5 must be named Name_b.
std::vector<int> BuiltInEntriesOf(const std::string &Name) {
  std::vector<int> Entries;
  for (int I = 0; I < EntryCount; ++I)
    if (std::string(CandidateTable[I].Name) == Name + "_" + char('a' + I % CopiesPerCandidate)) Entries.push_back(I);
  return Entries;
}

void CheckBuiltInCandidate(const std::string &Option, const std::string &Value) {
  if (BuiltInEntriesOf(Value).size() != CopiesPerCandidate)
    throw EUsageError(Option + " " + Value + ": no such built-in candidate (give a name such as StrComp_Vol_IA32_8)",
                      Option);
}
