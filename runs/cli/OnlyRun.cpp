#include "runs/cli/OnlyRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "candidates/loaded/ExecutableCopies.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/list/ListedEntries.h"
#include "harness/analysis/SpreadAnalysis.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/context/RunContext.h"
#include "harness/lines/ReportLines.h"
#include "platform/FaultGuard.h"
#include "platform/LastWords.h"
#include "platform/StandardDescriptors.h"
#include "platform/ThreadPriority.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/parallel/ParallelValidation.h"

std::vector<int> OnlyRunEntries(const std::vector<std::string> &With) {
  std::vector<int> Entries;
  for (int Copy = 0; Copy < CodeCopyCount; ++Copy) Entries.push_back(EntryCount + Copy);
  for (const std::string &Name : With)
    for (int Entry : BuiltInEntriesOf(Name)) Entries.push_back(Entry);
  return Entries;
}

namespace {

std::string Joined(const std::vector<std::string> &Lines) {
  std::string Text;
  for (const std::string &Line : Lines) Text += Line + '\n';
  return Text;
}

}  // namespace

namespace {

// A benchmark line joins the others as the Benchmark button adds it: the
// lines sorted by total, and a failure row after it when the analysis of
// the lines fails (the spreads are computed for that alone).
void AddBenchmarkLine(std::vector<std::string> &Lines, const TBenchmarkEntry &Entry, TRunContext &Context) {
  Lines.push_back(BenchmarkLine(Entry));
  if (Entry.Failed) return;
  try {
    SortResults(Lines);
    TSpreadBoxes Boxes;
    CalculateSpread(Lines, Boxes);
    CalculateAlignSpread(Lines, Boxes);
  } catch (const std::exception &) {
    NoteFailedBenchmark(Context, Entry.Name);
    Lines.push_back(FailureRow(Entry.Name, Entry.Digit));
  }
}

}  // namespace

std::vector<std::string> RunOnly(TRunContext &Context, const std::vector<int> &Entries, const TLineSink &Print) {
  std::vector<std::string> Lines;
  auto Emit = [&](const std::string &Line) {
    Lines.push_back(Line);
    if (Print) Print(Line);
  };
  // Validation and deep lines are final as they come: each is passed on as
  // soon as its phase has it, so a run that ends early has shown what it
  // computed.
  ValidateEntries(Context, Entries, [&](int, const TEntryVerdict &Verdict) {
    const TCandidateEntry Candidate = ListedEntry(Verdict.Entry);
    Emit(ValidationLine({Candidate.Name, AlignmentDigitOf(Candidate.Routine), Verdict.Passed}));
  });
  DeepValidationLines(Context, Entries, [&](int, int, const std::string &Line) { Emit(Line); });
  RaiseThreadPriorityAboveNormal();
  // The benchmark lines are kept sorted, fastest first: they come at the
  // end; until then they are the program's last words.
  std::vector<std::string> Benchmarks;
  for (int Entry : Entries) {
    const TCandidateEntry Candidate = ListedEntryChecked(Entry);
    const TBenchmarkOutcome Outcome = BenchmarkRoutine(Candidate.Routine, Candidate.Name, Context);
    AddBenchmarkLine(Benchmarks,
                     {Candidate.Name, AlignmentDigitOf(Candidate.Routine), Outcome.Failed, Outcome.B1, Outcome.B2,
                      Outcome.B3},
                     Context);
    if (Print) SetLastWords(Joined(Benchmarks));
  }
  if (Print) SetLastWords("");
  for (const std::string &Line : Benchmarks) Emit(Line);
  return Lines;
}

int RunOnlyProgram(const std::vector<std::string> &With, unsigned Jobs, const std::string &WorkerProgram) {
  // Its lines are its only output: with nowhere to put them it does not start.
  if (StandardOutputWasClosed()) {
    std::fprintf(stderr, "strcomp-bench: standard output is closed; --only prints its report lines there\n");
    return 1;
  }
  TRunContext Context;
  Context.Jobs = Jobs;
  Context.WorkerProgram = WorkerProgram;
  PrepareBenchmarks(Context);
  InstallLastWords();
  FaultGuard::Install();
  if (!FaultGuard::SystemCallsTrapped())
    std::fprintf(stderr, "strcomp-bench: this kernel cannot trap a candidate's system calls\n");
  // A line standard output refuses (a full disk, a closed pipe) goes to
  // standard error after the reason, and so does every line after it: none
  // is lost, and the status says so.
  bool Written = true;
  const TLineSink Print = [&](const std::string &Line) {
    if (Written && std::printf("%s\n", Line.c_str()) >= 0 && std::fflush(stdout) == 0) return;
    if (Written) {
      const int Error = errno;
      std::fprintf(stderr, "strcomp-bench: cannot write to standard output: %s; the report lines follow here\n",
                   std::strerror(Error));
      // The line that failed may be in part in the stream's buffer: it is
      // dropped there and written whole here.
      std::clearerr(stdout);
    }
    Written = false;
    std::fprintf(stderr, "%s\n", Line.c_str());
    std::fflush(stderr);
  };
  try {
    RunOnly(Context, OnlyRunEntries(With), Print);
  } catch (...) {
    // The harness's own error: the benchmark lines computed so far first.
    WriteLastWords();
    throw;
  }
  return Written ? 0 : 1;
}
