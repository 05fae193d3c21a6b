/*
 * Reads results files back into blocks and builds the chart of one of them. TBlockReader is fed
 * line by line: a first header line opens a block, an empty line, the next header or Finish closes
 * it. Its Keep callback decides at the header whether the block's lines are stored, and Done
 * receives each block as it closes. LoadBenchmarkChart uses both to hold little more than one
 * block in memory, then checks that block's lines before building the chart.
 */
#include "runs/files/BenchmarkBlocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include "base/errors/FileErrors.h"
#include "platform/FileNames.h"
#include "runs/files/ResultsFile.h"

namespace {

bool StartsWith(const std::string &Text, const char *Prefix) { return Text.rfind(Prefix, 0) == 0; }

bool EndsWith(const std::string &Text, const std::string &Suffix) {
  return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

// "[date time] Running "name" benchmark version ...", "... ranking version
// ..." or "... validation version ...".
bool IsHeaderLine1(const std::string &Line, bool &Benchmark, bool &Ranking, bool &Profile) {
  if (!StartsWith(Line, "[")) return false;
  const size_t Running = Line.find("] Running \"");
  if (Running == std::string::npos) return false;
  // The 11 skips "] Running" with its space and opening quote, so the search begins inside the
  // program's name and stops at the quote that closes it.
  const size_t Kind = Line.find("\" ", Running + 11);
  if (Kind == std::string::npos) return false;
  const std::string Rest = Line.substr(Kind + 2);
  Benchmark = StartsWith(Rest, "benchmark version ");
  Ranking = StartsWith(Rest, "ranking version ");
  Profile = StartsWith(Rest, "profile version ");
  // A validation header returns true with the three flags false. It still has to count as a
  // header, so that its lines do not join the block before it.
  return Benchmark || Ranking || Profile || StartsWith(Rest, "validation version ");
}

bool IsHeaderLine2(const std::string &Line) {
  return StartsWith(Line, "OS: \"") && Line.find("\". CPU :\"") != std::string::npos && EndsWith(Line, "\".");
}

// A line for a message: its first 60 characters, control characters as '?'.
std::string Shown(const std::string &Line) {
  std::string Text = Line.substr(0, 60);
  for (char &C : Text)
    if (static_cast<unsigned char>(C) < 0x20 && C != '\t') C = '?';
  // Ends because the replacement, a backslash and a t, holds no tab. The text may grow beyond 60
  // characters this way.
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
    RaiseFileError("Cannot open file", FileName, errno);
  if (!S_ISREG(Info.st_mode)) Refuse(FileName, "is not a file");
  if (Info.st_size > LargestResultsFile)
    Refuse(FileName, "is larger than " + std::to_string(LargestResultsFile >> 20) + " MiB, the largest results file the chart reads");
}

// Longer lines are no lines of a results file; they are cut, so that a file
// without line ends costs no more memory than a line.
constexpr size_t LongestLine = 64 * 1024;

// Hands every line of the file to OnLine, reading a piece at a time.
void ReadLines(const std::string &FileName, const std::function<void(const std::string &)> &OnLine) {
  // O_NONBLOCK keeps open from waiting for a writer should the name lead to a pipe.
  const int File = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (File < 0) RaiseFileError("Cannot open file", FileName, errno);
  TLineSplitter Splitter([&OnLine](const std::string &Line, bool) { OnLine(Line); }, LongestLine);
  char Buffer[65536];
  for (;;) {
    const ssize_t Got = read(File, Buffer, sizeof Buffer);
    if (Got == 0) break;
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) {
      // Saved first, because close may set errno itself.
      const int Error = errno;
      close(File);
      RaiseFileError("Cannot read file", FileName, Error);
    }
    // OnLine runs inside Feed and may throw; the descriptor is closed before the exception goes
    // on.
    try {
      Splitter.Feed(Buffer, static_cast<size_t>(Got));
    } catch (...) {
      close(File);
      throw;
    }
  }
  close(File);
  // Hands over a last line that has no line end. The file is already closed, so an exception here
  // leaks no descriptor.
  Splitter.Finish();
}

}  // namespace

TBlockReader::TBlockReader(TKeep Keep, TDone Done) : Keep(std::move(Keep)), Done(std::move(Done)) {}

// Does nothing without an open block, so several empty lines in a row, or Finish after one, report
// no block twice.
void TBlockReader::EndBlock() {
  if (Current) Done(std::move(*Current));
  Current.reset();
  ExpectHeader2 = false;
}

void TBlockReader::Line(const std::string &Line) {
  ++Number;
  if (ExpectHeader2) {
    // The second header gets one chance, directly below the first. Any other line there falls
    // through and is treated like the rest, with Header2 left empty.
    ExpectHeader2 = false;
    if (IsHeaderLine2(Line)) {
      Current->Header2 = Line;
      return;
    }
  }
  bool Benchmark = false, Ranking = false, Profile = false;
  if (IsHeaderLine1(Line, Benchmark, Ranking, Profile)) {
    // Closes the previous block before Keep hears of the new one; LoadBenchmarkChart's count
    // relies on this order. It also clears ExpectHeader2, which is why that is set only
    // afterwards.
    EndBlock();
    Current.emplace();
    Current->FirstLine = Number;
    Current->Benchmark = Benchmark;
    Current->Ranking = Ranking;
    Current->Profile = Profile;
    Current->Header1 = Line;
    // Keep sees the kind, the first line's number and Header1, but not yet Header2 or any lines.
    Keeping = Keep(*Current);
    ExpectHeader2 = true;
  } else if (Line.empty()) {
    EndBlock();
  } else if (Current && Keeping) {
    Current->Lines.push_back(Line);
  }
}

void TBlockReader::Finish() { EndBlock(); }

std::vector<TResultsBlock> ResultsBlocks(const std::vector<std::string> &FileLines) {
  std::vector<TResultsBlock> Blocks;
  TBlockReader Reader([](const TResultsBlock &) { return true; },
                      [&Blocks](TResultsBlock &&Block) { Blocks.push_back(std::move(Block)); });
  for (const std::string &Line : FileLines) Reader.Line(Line);
  Reader.Finish();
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
  const std::string Name = BaseNameOf(FileName);
  std::string Kind = "_Benchmark_";
  size_t At = Name.find(Kind);
  // Kind is reassigned within the call, so its size below fits the mark that was found.
  if (At == std::string::npos) At = Name.find(Kind = "_Ranking_");
  if (!StartsWith(Name, "StrComp_") || At == std::string::npos || !EndsWith(Name, ".txt")) return "";
  const size_t From = At + Kind.size();
  // The 4 is the length of ".txt": "StrComp_1.0_Ranking_IA32.txt" gives "IA32". With nothing
  // between mark and ending the target is empty.
  return Name.size() > From + 4 ? Name.substr(From, Name.size() - From - 4) : "";
}

TChartModel LoadBenchmarkChart(const std::string &FileName, int Block) {
  RequireReadableSize(FileName);
  // Only the block asked for is kept: for the last one, each benchmark or
  // ranking block replaces the one before.
  int Count = 0;
  std::optional<TResultsBlock> Found;
  const auto Charted = [](const TResultsBlock &Of) { return Of.Benchmark || Of.Ranking; };
  TBlockReader Reader(
      [&](const TResultsBlock &Started) {
        // Validation and profile blocks are not counted, so block 2 is the second benchmark or
        // ranking block, wherever it stands in the file.
        if (!Charted(Started)) return false;
        ++Count;
        return Block == 0 || Count == Block;
      },
      [&](TResultsBlock &&Ended) {
        // Done also hears of blocks that were not kept, hence the same test again. Count still
        // belongs to the block that ended, as the next header has not been counted yet.
        if (Charted(Ended) && (Block == 0 || Count == Block)) Found = std::move(Ended);
      });
  ReadLines(FileName, [&Reader](const std::string &Line) { Reader.Line(Line); });
  Reader.Finish();
  if (Count == 0) Refuse(FileName, "holds no benchmark block");
  if (Block < 0 || Block > Count || !Found)
    Refuse(FileName, "holds " + std::to_string(Count) + " benchmark block" + (Count == 1 ? "" : "s") +
                         ", not block " + std::to_string(Block));
  const TResultsBlock &Chosen = *Found;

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
