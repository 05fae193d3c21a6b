#pragma once
// The deep validation: a correctness suite that goes further than the
// fifteen sub-tests. Its cases are chosen by the dimensions a routine's
// path can depend on (DeepDimensions.h lists them and the groups that meet
// them); each case is plain data (DeepCase.h), run by the execution
// (DeepExecution.h), which records raw outcomes, and judged from the case
// and its outcome alone (DeepJudge.h).
//
//   const TDeepVerdict Verdict = DeepValidate(Routine);
//   Report.Append(DeepValidationLine(13));   // entry 13 of the candidate table
//   const TDeepVerdict Again = DeepReplay(Routine, Counterexample);
//
// Strings are always on read-only pages, fenced by inaccessible ones where
// the case says; the calling contract is checked after every call and a
// breach is named with its case; the routine runs on a stack of
// CandidateStackBytes, and the "signals" cases deliver a signal on it after
// every instruction. A read outside a string is measured where the routine
// made it: the fault address against the string's place, which the case
// fixes; a wrong order is made smaller where cheap (bytes set around the
// strings dropped, the strings cut behind their first difference, as much
// of their common prefix dropped as halving finds) as long as it still
// fails.
//
// The verdict names the first class with a finding (in the order of
// TDeepClass) and the first counterexample of that class; a wrong order
// ends the run at once, nothing ranks before it. A group stops after
// sixteen findings; a routine that does not return is not called again.
// The random group runs for DeepRandomSeconds of processor time at most.
// The suite draws from its own seed: the program's shared generator does
// not move. It raises EOSError when the strings' memory cannot be mapped.

#include <functional>
#include <string>
#include <vector>

#include "base/contract/StrCompContract.h"
#include "harness/deep/DeepVerdict.h"

class TRunProgress;

constexpr int DeepRandomPairCount = 100000;
constexpr double DeepRandomSeconds = 0.5;

// What a deep validation in this process tells its watcher and asks of it,
// in the thread that validates: GroupDone hears of each group's end (how
// many are done of how many, the group's name); a stop asked for in Stop (from any thread)
// ends the run after the case under way with ERunStopped, no verdict. Both
// may be left out; a loaded routine (validated in its sandbox) uses neither.
struct TDeepWatch {
  const TRunProgress *Stop = nullptr;
  std::function<void(int Done, int Count, const char *Group)> GroupDone;
};

TDeepVerdict DeepValidate(TStrCompFunction Routine, int RandomPairs = DeepRandomPairCount,
                          const TDeepWatch &Watch = TDeepWatch());

// The names of the groups a deep validation runs, in order (for a progress line).
std::vector<std::string> DeepGroupNames();

// Where the cases run: in this process (DeepValidate), or in a candidate
// worker batch by batch (runs/sandbox/SandboxRunner.cpp); either way the
// verdict is decided here, by the judge, from the cases and their outcomes.
struct TDeepOutcome;
class TDeepGroup;
using TDeepSink = std::function<bool(int Index, const TDeepCase &Case, const TDeepOutcome &Outcome)>;
class TDeepCaseRunner {
 public:
  virtual ~TDeepCaseRunner() = default;
  // As TDeepExecution::Run (DeepExecution.h) for group Index of DeepGroups.
  virtual void Run(int Index, const TDeepGroup &Group, const TDeepSink &Sink, double Seconds) = 0;
  virtual TDeepOutcome RunOne(const TDeepCase &Case) = 0;
  // The routine stopped returning: it is not called again.
  virtual bool Stopped() const = 0;
};

TDeepVerdict DeepValidateOn(TDeepCaseRunner &Runner, int RandomPairs, const TDeepWatch &Watch = TDeepWatch());

// The verdict of the one case a counterexample's text describes (the
// field as printed, or the case's text alone), laid out exactly as printed.
// Raises std::runtime_error naming what does not read as a case.
TDeepVerdict DeepReplay(TStrCompFunction Routine, const std::string &Counterexample);

// The verdict of one case from its raw outcome (the judge, DeepJudge.h):
// the first class found, with the case.
TDeepVerdict DeepJudgement(const TDeepCase &Case, const TDeepOutcome &Outcome);

// The report line of entry Entry of the candidate list (the built-in table,
// then a loaded candidate's copies): its name, its alignment digit and the
// verdict. Raises "Invalid Function Number" for an index outside the list.
std::string DeepValidationLine(int Entry, const TDeepWatch &Watch = TDeepWatch());
