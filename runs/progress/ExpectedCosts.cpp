#include "runs/progress/ExpectedCosts.h"

#include "harness/validation/ValidationSuite.h"

#include "candidates/list/ListedEntries.h"

namespace {

struct TCandidateCost {
  const char *Candidate;  // the entry name without its copy's letter
  double Validation, Benchmark;
};

// Seconds per entry over the reference's, four copies summed, from one run
// of each on an AMD EPYC of family 26 (pinned to one CPU of a shared machine).
const TCandidateCost Costs[] = {
    {"StrComp_RTL_IA32_1", 1.0, 1.0},      {"StrComp_MW_IA32_1", 0.058, 0.062},
    {"StrComp_BNT_IA32_11", 0.31, 0.054},  {"StrComp_BNT_IA32_24", 0.29, 0.078},
    {"StrComp_BNT_Pas_7", 0.38, 0.085},    {"StrComp_Vol_IA32_3", 0.33, 0.047},
    {"StrComp_PXK_Pas_6", 0.27, 0.054},    {"StrComp_Vol_IA32_4", 0.25, 0.054},
    {"StrComp_Vol_IA32_5", 0.23, 0.054},   {"StrComp_Vol_Pas_4", 0.38, 0.085},
    {"StrComp_Vol_Pas_5", 0.31, 0.078},    {"StrComp_Vol_IA32_7", 0.077, 0.039},
    {"StrComp_Vol_IA32_8", 0.058, 0.031},  {"StrComp_ZEB_PAS_2", 0.42, 0.054},
    {"StrComp_ZEB_IA32_5", 0.077, 0.039},  {"StrComp_ZEB_IA32_6", 0.077, 0.039},
};

}  // namespace

double ExpectedCost(TCostKind Kind, const std::string &EntryName) {
  // "StrComp_Vol_IA32_8_b" is a copy of "StrComp_Vol_IA32_8".
  if (EntryName.size() < 2 || EntryName[EntryName.size() - 2] != '_') return 0;
  const std::string Candidate = EntryName.substr(0, EntryName.size() - 2);
  for (const TCandidateCost &Cost : Costs)
    if (Candidate == Cost.Candidate) return Kind == TCostKind::Validation ? Cost.Validation : Cost.Benchmark;
  return 0;
}

std::vector<double> ExpectedCosts(TCostKind Kind, const std::vector<int> &Entries) {
  std::vector<double> Expected;
  Expected.reserve(Entries.size());
  for (const int Entry : Entries) {
    const int Count = ListedEntryCount();
    Expected.push_back(Entry >= 0 && Entry < Count ? ExpectedCost(Kind, ListedEntry(Entry).Name) : 0.0);
  }
  return Expected;
}

double ExpectedDeepGroupCost(const std::string &Group) {
  // Seconds of each group for a typical candidate (the median of entries 0,
  // 4, 20, 48 and 60 on the machine above, bench_deep_validation --groups);
  // the random group runs for its budget whatever the routine.
  static const struct {
    const char *Group;
    double Seconds;
  } Groups[] = {
      {"block offsets", 0.013},   {"page ends", 0.113},        {"lines and pages", 0.023},
      {"address relations", 0.155}, {"lengths", 0.138},        {"difference positions", 0.029},
      {"after the terminator", 0.018}, {"byte values", 0.051}, {"signals", 0.179},
      {"random", 0.99},
  };
  for (const auto &Known : Groups)
    if (Group == Known.Group) return Known.Seconds;
  return 0;
}

namespace {

bool ShortPart(int Piece) {
  const TValidationPieceWork Work = ValidationPieceWork(Piece);
  return Work.Bytes <= 8 * Work.Calls;
}

bool SelfComparePart(int Piece) { return SubTestOfPiece(Piece) == 13; }

}  // namespace

int ValidationPieceGroup(int Piece) {
  if (!SelfComparePart(Piece)) return Piece;
  return ShortPart(Piece) ? ValidationPieceCount : ValidationPieceCount + 1;
}

double ExpectedValidationPieceCost(int Piece) {
  static const double FirstTwelve[12] = {0.0001, 0.0001, 0.0001, 0.0001, 0.0001, 0.023,
                                         0.15,   0.15,   0.15,   0.14,   0.14,   0.43};
  if (Piece >= 0 && Piece < 12) return FirstTwelve[Piece];
  if (SelfComparePart(Piece)) return ShortPart(Piece) ? 0.036 : 0.17;
  return 0.001;
}
