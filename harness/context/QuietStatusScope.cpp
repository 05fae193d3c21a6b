#include "harness/context/QuietStatusScope.h"

#include "harness/context/RunContext.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"

TQuietStatusScope::TQuietStatusScope(TRunContext &Context, bool Remeasure)
    : Context(Context), FirstRecord(Context.Record.SubBenchmarks().size()) {
  // An inner scope (each Benchmark inside Benchmark All) keeps the outer budget.
  if (Remeasure && Context.Budget == nullptr) {
    Budget = std::make_unique<TRemeasureBudget>(RemeasureClock());
    Context.Budget = Budget.get();
  }
}

TQuietStatusScope::~TQuietStatusScope() {
  if (Budget) Context.Budget = nullptr;
  try {
    // A record cleared meanwhile leaves fewer records than at the start.
    Context.Quiet.SetText(QuietStatusText(CountQuiet(Context.Record.SubBenchmarks(), FirstRecord)));
  } catch (...) {
    // Only an allocation can fail here; the status then keeps its old text.
  }
}
