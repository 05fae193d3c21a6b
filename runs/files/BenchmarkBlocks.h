#pragma once
// The benchmark and ranking blocks of a results file, read back for the
// chart: each block is its two header lines and the lines behind them, up to
// the empty line that ends it.
//
//   TChartModel Model = LoadBenchmarkChart("StrComp_2.7.0_Benchmark_Dothan.txt", 0);
//
// Every error is a std::runtime_error whose message names the file and,
// for a bad line, its line number and text.

#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"

struct TResultsBlock {
  int FirstLine = 0;  // 1-based line number of header line 1
  bool Benchmark = false;  // "benchmark" in header line 1
  bool Ranking = false;    // "ranking" in header line 1 (neither: "validation")
  std::string Header1;
  std::string Header2;  // empty when the second header line is missing
  std::vector<std::string> Lines;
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
// last one for Block 0. Raises an error when the file cannot be read or is
// no results file, holds no such block, has fewer than Block of them, or
// when a line of the chosen block is neither a line of its kind (benchmark
// line or ranking line), a failure row, nor another line the report holds;
// also when the block holds no line of its kind at all.
TChartModel LoadBenchmarkChart(const std::string &FileName, int Block);

// The largest results file the chart reads; a bigger file is refused.
constexpr long long LargestResultsFile = 64ll * 1024 * 1024;
