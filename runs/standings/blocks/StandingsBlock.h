#pragma once
// The blocks of results files as the standings store keeps them: every
// header field and every entry line typed, read strictly, so that a file
// edited by hand until a figure or a line break no longer fits is refused
// whole rather than stored in part.
//
//   const std::vector<TStandingsBlock> Blocks = ParseResultsFile("StrComp_2.7.0_Ranking_Dothan.txt");
//
// A file is refused with EResultsFileRefused: the file's name, the line
// number and the reason. Ranking, Benchmark All, validation and deep
// validation blocks and profile blocks are read; lines outside a block
// must be empty.

#include <stdexcept>
#include <string>
#include <vector>

#include "runs/files/ProfileBlock.h"

enum class TBlockKind { Ranking, Benchmark, Validation, DeepValidation, Profile };

// "ranking", "benchmark", "validation", "deep validation", "profile": the
// word of header line 1, and the kind's name in the store.
const char *BlockKindName(TBlockKind Kind);
bool BlockKindNamed(const std::string &Name, TBlockKind &Kind);

// One entry line. Timed kinds fill the figures (Failed for the failure
// row); the validation kinds fill Passed and, for a deep failure, Detail
// (class and counterexample).
struct TStoredEntry {
  std::string Entry;  // "StrComp_Vol_IA32_8_a"
  std::string Digit;  // "0", "4", "8", "C"
  bool Failed = false;
  double Figures[3] = {0, 0, 0};
  double Total = 0;
  double IntervalPercent = 0;  // ranking lines only
  // The ranking's place range of the entry among the block's entries (its
  // bootstrap of places); 0 for lines written before the place field.
  int PlaceFirst = 0, PlaceLast = 0;
  bool Passed = false;         // validation kinds
  std::string Detail;
};

// The machine as the header lines describe it.
struct TMachineDescription {
  std::string Target;           // "Blended_SSE2_AMD_F25_M1", the results files' tag
  std::string Processor;        // the processor description without clock and counts
  std::string OS;
  std::string InstructionSets;  // "AMD MMX SSE SSE2 SSE3"
};

struct TStandingsBlock {
  TBlockKind Kind = TBlockKind::Ranking;
  int FirstLine = 0;  // 1-based, header line 1
  std::string Stamp;  // date and time as header line 1 gives them
  std::string Program;
  std::string Version;
  std::string Settings;
  TMachineDescription Machine;
  double ClockMHz = 0;
  std::string Digest;  // SHA-256 of the block's lines, each with CR LF
  std::vector<TStoredEntry> Entries;  // the kinds but profile
  std::vector<TProfileLine> Points;   // a profile's lines, in the block's order
};

class EResultsFileRefused : public std::runtime_error {
 public:
  EResultsFileRefused(const std::string &FileName, int Line, const std::string &Reason);
  std::string FileName;
  int Line;  // 0 for the file as a whole
  std::string Reason;
};

// The largest file an import reads.
constexpr long long LargestImportedFile = 64ll << 20;

// The blocks of a results file's text; FileName names it in a refusal and
// gives the target where the header lines cannot (a name
// "StrComp_<version>_<Kind>_<target>.txt").
std::vector<TStandingsBlock> ParseResultsText(const std::string &Text, const std::string &FileName);

// Reads the file (a regular file of at most LargestImportedFile bytes) and
// parses it; a file that cannot be read is refused with the system's reason.
std::vector<TStandingsBlock> ParseResultsFile(const std::string &FileName);

// The machine fields of header line 2, and the target as the results
// files' names carry it. The target is decided from the processor's
// identification fields and instruction sets; where they do not decide it
// (a processor without SSE: FPU and CMOV are not written down) Target stays
// empty. Returns false for a line of another form.
bool ParseHeaderLine2(const std::string &Line, TMachineDescription &Machine, double &ClockMHz);
