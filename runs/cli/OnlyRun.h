#pragma once
// The run of `--candidate FILE.o --only [--with CANDIDATE ...]`: the loaded
// candidate's four entries, and the four entries of each --with candidate,
// each validated (the fifteen sub-tests), deep-validated and benchmarked,
// without a window. The report lines come back in three groups:
// validation lines and deep lines in entry order, then the benchmark lines
// fastest first. No results file is read or written.
//
//   const std::vector<std::string> Lines = RunOnly(Context, OnlyRunEntries(Switches.With));

#include <functional>
#include <string>
#include <vector>

struct TRunContext;

// Entries 64..67 of the loaded candidate, then those of each named built-in.
std::vector<int> OnlyRunEntries(const std::vector<std::string> &With);

// Receives each line as soon as it is final.
using TLineSink = std::function<void(const std::string &Line)>;

// The context must have its benchmarks prepared (PrepareBenchmarks), the
// candidate loaded. With Print, every validation and deep line goes to it as it is computed,
// the benchmark lines once all are (fastest first), and until then the
// benchmark lines so far are the program's last words (platform/LastWords.h).
std::vector<std::string> RunOnly(TRunContext &Context, const std::vector<int> &Entries, const TLineSink &Print = nullptr);

// The whole unattended run with a run context of its own, validating with
// Jobs worker processes of WorkerProgram (TRunContext's fields): runs, writes
// each line to standard output (LF line ends) as it is final and returns the
// exit status (0 when the entries ran, whatever their verdicts). Ended by
// SIGTERM, SIGINT or SIGHUP, it prints the benchmark lines computed so far
// first. Errors of the benchmarks' preparation and of the harness propagate,
// after those lines.
int RunOnlyProgram(const std::vector<std::string> &With, unsigned Jobs, const std::string &WorkerProgram);
