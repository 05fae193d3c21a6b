#include "runs/files/BenchmarkBlocks.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "runs/files/ResultsFile.h"

namespace {

bool StartsWith(const std::string &Text, const char *Prefix) { return Text.rfind(Prefix, 0) == 0; }

bool EndsWith(const std::string &Text, const std::string &Suffix) {
  return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// "[date time] Running "name" benchmark version ...", "... ranking version
// ..." or "... validation version ...".
bool IsHeaderLine1(const std::string &Line, bool &Benchmark, bool &Ranking) {
  if (!StartsWith(Line, "[")) return false;
  const size_t Running = Line.find("] Running \"");
  if (Running == std::string::npos) return false;
  const size_t Kind = Line.find("\" ", Running + 11);
  if (Kind == std::string::npos) return false;
  const std::string Rest = Line.substr(Kind + 2);
  Benchmark = StartsWith(Rest, "benchmark version ");
  Ranking = StartsWith(Rest, "ranking version ");
  return Benchmark || Ranking || StartsWith(Rest, "validation version ");
}

bool IsHeaderLine2(const std::string &Line) {
  return StartsWith(Line, "OS: \"") && Line.find("\". CPU :\"") != std::string::npos && EndsWith(Line, "\".");
}

// A line for a message: its first 60 characters, control characters as '?'.
std::string Shown(const std::string &Line) {
  std::string Text = Line.substr(0, 60);
  for (char &C : Text)
    if (static_cast<unsigned char>(C) < 0x20 && C != '\t') C = '?';
  for (size_t Tab; (Tab = Text.find('\t')) != std::string::npos;) Text.replace(Tab, 1, "\\t");
  return Line.size() > 60 ? Text + "..." : Text;
}

[[noreturn]] void Refuse(const std::string &FileName, const std::string &Why) {
  throw std::runtime_error("\"" + FileName + "\" " + Why);
}

// Only a regular file of a results file's size is read; a device or a
// pipe would never end, a huge file is no results file.
void RequireReadableSize(const std::string &FileName) {
  struct stat Info {};
  if (stat(FileName.c_str(), &Info) != 0)
    throw std::runtime_error("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
  if (!S_ISREG(Info.st_mode)) Refuse(FileName, "is not a file");
  if (Info.st_size > LargestResultsFile) Refuse(FileName, "is too large for a results file");
}

}  // namespace

std::vector<TResultsBlock> ResultsBlocks(const std::vector<std::string> &FileLines) {
  std::vector<TResultsBlock> Blocks;
  bool InBlock = false;
  for (size_t I = 0; I < FileLines.size(); ++I) {
    const std::string &Line = FileLines[I];
    bool Benchmark = false, Ranking = false;
    if (IsHeaderLine1(Line, Benchmark, Ranking)) {
      TResultsBlock Block;
      Block.FirstLine = static_cast<int>(I) + 1;
      Block.Benchmark = Benchmark;
      Block.Ranking = Ranking;
      Block.Header1 = Line;
      if (I + 1 < FileLines.size() && IsHeaderLine2(FileLines[I + 1])) Block.Header2 = FileLines[++I];
      Blocks.push_back(std::move(Block));
      InBlock = true;
    } else if (Line.empty()) {
      InBlock = false;
    } else if (InBlock) {
      Blocks.back().Lines.push_back(Line);
    }
  }
  return Blocks;
}

TChartTitle BlockTitle(const TResultsBlock &Block, const std::string &FileName) {
  TChartTitle Title;
  Title.Target = TargetOfResultsFile(FileName);
  Title.Kind = Block.Ranking ? "ranking" : "benchmark";
  const size_t Close = Block.Header1.find("] Running");
  if (StartsWith(Block.Header1, "[") && Close != std::string::npos) Title.Stamp = Block.Header1.substr(1, Close - 1);
  const size_t Cpu = Block.Header2.find("\". CPU :\"");
  if (Cpu != std::string::npos) {
    // "<processor> / <instruction sets>" between the quotes.
    std::string Text = Block.Header2.substr(Cpu + 9, Block.Header2.size() - (Cpu + 9) - 2);
    const size_t Sets = Text.rfind(" / ");
    if (Sets != std::string::npos) Text.resize(Sets);
    Title.Processor = Text;
  }
  return Title;
}

std::string TargetOfResultsFile(const std::string &FileName) {
  const size_t Slash = FileName.rfind('/');
  const std::string Name = Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
  std::string Kind = "_Benchmark_";
  size_t At = Name.find(Kind);
  if (At == std::string::npos) At = Name.find(Kind = "_Ranking_");
  if (!StartsWith(Name, "StrComp_") || At == std::string::npos || !EndsWith(Name, ".txt")) return "";
  const size_t From = At + Kind.size();
  return Name.size() > From + 4 ? Name.substr(From, Name.size() - From - 4) : "";
}

TChartModel LoadBenchmarkChart(const std::string &FileName, int Block) {
  RequireReadableSize(FileName);
  const std::vector<std::string> FileLines = LoadTextLines(FileName);
  std::vector<TResultsBlock> Benchmarks;
  for (TResultsBlock &Found : ResultsBlocks(FileLines))
    if (Found.Benchmark || Found.Ranking) Benchmarks.push_back(std::move(Found));
  if (Benchmarks.empty()) Refuse(FileName, "holds no benchmark block");
  const int Count = static_cast<int>(Benchmarks.size());
  if (Block < 0 || Block > Count)
    Refuse(FileName, "holds " + std::to_string(Count) + " benchmark block" + (Count == 1 ? "" : "s") +
                         ", not block " + std::to_string(Block));
  const TResultsBlock &Chosen = Benchmarks[Block == 0 ? Count - 1 : Block - 1];

  const int FirstLine = Chosen.FirstLine + (Chosen.Header2.empty() ? 1 : 2);
  const std::string Kind = Chosen.Ranking ? "ranking" : "benchmark";
  bool AnyResult = false;
  for (size_t I = 0; I < Chosen.Lines.size(); ++I) {
    const std::string &Line = Chosen.Lines[I];
    const std::optional<TBenchmarkLine> Benchmark = ParseBenchmarkLine(Line);
    // A ranking block holds ranking lines and failure rows.
    const bool Result = Chosen.Ranking ? ParseRankingLine(Line).has_value() : Benchmark.has_value();
    if (Result) {
      AnyResult = true;
    } else if (!(Chosen.Ranking && Benchmark && Benchmark->Failed) && !IsOtherReportLine(Line)) {
      Refuse(FileName, "line " + std::to_string(FirstLine + static_cast<int>(I)) + ": not a " + Kind + " line: \"" +
                           Shown(Line) + "\"");
    }
  }
  if (!AnyResult)
    Refuse(FileName, "line " + std::to_string(Chosen.FirstLine) + ": the " + Kind + " block holds no " + Kind + " line");
  return BuildChartModel(Chosen.Lines, BlockTitle(Chosen, FileName));
}
