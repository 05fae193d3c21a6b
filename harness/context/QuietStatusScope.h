#pragma once
// The scope of a command whose figures get a status sentence.
//
//   void TMainForm::SpreadTestButtonClick(TObject *) {
//     const TQuietStatusScope Status(Context);   // after the command: the sentence
//     ...
//   }
//
// The scope counts the sub-benchmark records added to Context.Record while it
// lives (a Benchmark All that clears the record first opens it after the
// clearing); when it ends, the sentence about them (QuietStatusText) becomes
// Context.Quiet.Text(). Scopes nest: the outermost ends last, so its sentence
// stays. A scope opened with Remeasure on puts a budget in Context.Budget, so
// the sub-benchmarks run inside it measure a disturbed attempt again within
// it (Benchmark All; see harness/measure/RemeasureBudget.h).

#include <cstddef>
#include <memory>

struct TRunContext;
class TRemeasureBudget;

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
