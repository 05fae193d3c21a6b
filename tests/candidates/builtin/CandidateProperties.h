#pragma once
// What each candidate promises beyond the sign: its result form, whether it
// answers the same pointer at once without reading, and which bytes past the
// stop position it may read. One row per candidate, in list order.

#include <vector>

#include "candidates/table/CandidateTable.h"

enum class TResultForm { Difference, ThreeWay, PairDifference };

enum class TReadsPastStop {
  None,            // nothing after the stop position
  OneBytePair,     // at most one byte of each string after it
  WholeOfP2,       // all of P2 up to its terminator, scanned first
};

struct TCandidateProperties {
  const char *Name;
  TResultForm Form;
  bool SamePointerAtOnce;
  TReadsPastStop ReadsPastStop;
};

inline const TCandidateProperties CandidateProperties[CandidateCount] = {
    {"StrComp_RTL_IA32_1", TResultForm::Difference, false, TReadsPastStop::WholeOfP2},
    {"StrComp_MW_IA32_1", TResultForm::Difference, true, TReadsPastStop::None},
    {"StrComp_BNT_IA32_11", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_BNT_IA32_24", TResultForm::PairDifference, false, TReadsPastStop::OneBytePair},
    {"StrComp_BNT_Pas_7", TResultForm::ThreeWay, false, TReadsPastStop::None},
    {"StrComp_Vol_IA32_3", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_PXK_Pas_6", TResultForm::ThreeWay, false, TReadsPastStop::None},
    {"StrComp_Vol_IA32_4", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_Vol_IA32_5", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_Vol_Pas_4", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_Vol_Pas_5", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_Vol_IA32_7", TResultForm::Difference, true, TReadsPastStop::None},
    {"StrComp_Vol_IA32_8", TResultForm::ThreeWay, true, TReadsPastStop::None},
    {"StrComp_ZEB_PAS_2", TResultForm::Difference, false, TReadsPastStop::None},
    {"StrComp_ZEB_IA32_5", TResultForm::ThreeWay, true, TReadsPastStop::None},
    {"StrComp_ZEB_IA32_6", TResultForm::ThreeWay, true, TReadsPastStop::None},
};

// Every entry, with the properties of its candidate.
struct TEntryUnderTest {
  const TCandidateEntry *Entry;
  const TCandidateProperties *Properties;
};

inline std::vector<TEntryUnderTest> AllEntries() {
  std::vector<TEntryUnderTest> Result;
  for (int I = 0; I < EntryCount; ++I)
    Result.push_back({&CandidateTable[I], &CandidateProperties[I / CopiesPerCandidate]});
  return Result;
}
