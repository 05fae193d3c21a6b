#pragma once
// The benchmark and ranking blocks of a results file, read back for the
// chart: each block is its two header lines and the lines behind them, up to
// the empty line that ends it.
//
//   TChartModel Model = LoadBenchmarkChart("StrComp_2.7.0_Benchmark_Dothan.txt", 0);
//
// Every error is a std::runtime_error whose message names the file and,
// for a bad line, its line number and text.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"
#include "runs/files/ResultsFile.h"

struct TResultsBlock {
  int FirstLine = 0;  // 1-based line number of header line 1
  bool Benchmark = false;  // "benchmark" in header line 1
  bool Ranking = false;    // "ranking" in header line 1 (neither: "validation")
  bool Profile = false;    // "profile" in header line 1 (runs/files/ProfileBlock.h)
  std::string Header1;
  std::string Header2;  // empty when the second header line is missing
  std::vector<std::string> Lines;
};

// Builds the blocks of a results file from its lines, one line at a time,
// by the rules of ResultsBlocks. Keep is asked when a block starts (its
// header line 1 known) whether its lines are to be kept; Done gets each
// block when it ends.
class TBlockReader {
 public:
  using TKeep = std::function<bool(const TResultsBlock &Started)>;
  using TDone = std::function<void(TResultsBlock &&Ended)>;
  TBlockReader(TKeep Keep, TDone Done);
  void Line(const std::string &Line);
  void Finish();

 private:
  void EndBlock();
  TKeep Keep;
  TDone Done;
  std::optional<TResultsBlock> Current;
  bool Keeping = false;
  bool ExpectHeader2 = false;
  int Number = 0;
};

// The blocks of a results file's lines, oldest first. A block starts at a
// header line 1; its second header line follows it; its lines run to the
// next empty line, the next header line 1 or the end of the file.
std::vector<TResultsBlock> ResultsBlocks(const std::vector<std::string> &FileLines);

// The title data of a block: date and time from header line 1, the
// processor description from header line 2 (without the instruction sets),
// the target from a file named "StrComp_<version>_Benchmark_<target>.txt"
// (or "_Ranking_"), and the kind of the block.
TChartTitle BlockTitle(const TResultsBlock &Block, const std::string &FileName);

// The target part of a benchmark or ranking results file's name, or empty.
std::string TargetOfResultsFile(const std::string &FileName);

// Reads the file and builds the chart of its benchmark or ranking block
// number Block (1 the oldest; validation blocks do not count), or of its
// last one for Block 0. The file is read a piece at a time and only that
// block is kept, so memory follows the block, not the file. Raises an error
// when the file cannot be read, is no regular file or is larger than
// LargestResultsFile, holds no such block, has fewer than Block of them, or
// when a line of the chosen block is neither a line of its kind (benchmark
// line or ranking line), a failure row, nor another line the report holds;
// also when the block holds no line of its kind at all.
TChartModel LoadBenchmarkChart(const std::string &FileName, int Block);
