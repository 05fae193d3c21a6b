#pragma once
// The status sentence that says what the figures of the last command were
// measured under, and the scope that produces it.
//
//   void TMainForm::SpreadTestButtonClick(TObject *) {
//     const TQuietStatusScope Status(Context);   // after the command: the sentence
//     ...
//   }
//
// The scope counts the sub-benchmark records added while it lives (a
// Benchmark All that clears the record first opens it after the clearing);
// when it ends, the sentence about them becomes Context.Quiet.Text(). Scopes
// nest: the outermost ends last, so its sentence stays. A scope opened with
// Remeasure on makes the sub-benchmarks run inside it measure a disturbed
// attempt again within a budget (Benchmark All; see RemeasureBudget.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TSubBenchmarkRecord;
struct TRunContext;
class TRemeasureBudget;

// What the figures of one command were measured under.
struct TQuietCounts {
  int Figures = 0;         // sub-benchmarks that gave a figure
  int Disturbed = 0;       // of them, disturbed in the attempt kept
  int FirstDisturbed = 0;  // of them, disturbed in their first attempt
  int Remeasured = 0;      // of them, measured more than once
  double WorstRatio = 1.0; // the largest calibration ratio of a disturbed figure kept
};

// The counts of the records that gave a figure (failure rows take no part).
TQuietCounts CountQuiet(const std::vector<TSubBenchmarkRecord> &Records, std::size_t First);

// The sentence (UTF-8), one of
//   "Quiet: 192 of 192 figures undisturbed"
//   "Quiet: 192 of 192 figures undisturbed (5 measured again)"
//   "Noisy: 7 of 192 figures disturbed, up to 38 % slow (12 measured again) — repeat, or use Rank for a reproducible order"
//   "Busy: 191 of 192 figures disturbed, up to 38 % slow, all through the run — measuring again cannot help; use Rank for a reproducible order"
// "up to N % slow" is the worst calibration of a disturbed figure kept; it
// reads "preempted" when every disturbed figure kept had a calibration
// within MaxCalibrationRatio (its thread lost its CPU meanwhile). "Busy" is
// a run disturbed all through (SteadilyDisturbed). Raises
// std::invalid_argument for counts that do not fit together.
std::string QuietStatusText(const TQuietCounts &Counts);

class TQuietStatus {
 public:
  const std::string &Text() const { return Sentence; }  // "" before any
  std::uint64_t Revision() const { return Rev; }
  void SetText(const std::string &Value);

 private:
  std::string Sentence;
  std::uint64_t Rev = 0;
};


class TQuietStatusScope {
 public:
  explicit TQuietStatusScope(TRunContext &Context, bool Remeasure = false);
  ~TQuietStatusScope();
  TQuietStatusScope(const TQuietStatusScope &) = delete;
  TQuietStatusScope &operator=(const TQuietStatusScope &) = delete;

 private:
  TRunContext &Context;
  std::size_t FirstRecord;
  std::unique_ptr<TRemeasureBudget> Budget;  // the one this scope installed
};

