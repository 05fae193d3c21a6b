#include "harness/measure/QuietStatus.h"

#include <stdexcept>

#include "harness/benchmark/BenchmarkRecord.h"

namespace {

bool Remeasuring = false;

}  // namespace

std::string QuietStatusText(int Figures, int Disturbed) {
  if (Disturbed < 0 || Disturbed > Figures) throw std::invalid_argument("more figures disturbed than measured");
  if (Disturbed == 0) return "Quiet: " + std::to_string(Figures) + " of " + std::to_string(Figures) + " figures undisturbed";
  return "Noisy: " + std::to_string(Disturbed) + " of " + std::to_string(Figures) +
         " figures disturbed \u2014 repeat, or use Bench Test and Clean Results";
}

void TQuietStatus::SetText(const std::string &Value) {
  Sentence = Value;
  ++Rev;
}

TQuietStatus &QuietStatus() {
  static TQuietStatus Status;
  return Status;
}

TQuietStatusScope::TQuietStatusScope(bool Remeasure)
    : FirstRecord(BenchmarkRecord().SubBenchmarks().size()), WasRemeasuring(Remeasuring) {
  if (Remeasure) Remeasuring = true;
}

TQuietStatusScope::~TQuietStatusScope() {
  Remeasuring = WasRemeasuring;
  const auto &Records = BenchmarkRecord().SubBenchmarks();
  int Figures = 0;
  int Disturbed = 0;
  // A record cleared meanwhile leaves fewer records than at the start.
  for (std::size_t I = FirstRecord < Records.size() ? FirstRecord : Records.size(); I < Records.size(); ++I) {
    if (Records[I].Failed) continue;
    ++Figures;
    if (Records[I].Disturbed) ++Disturbed;
  }
  try {
    QuietStatus().SetText(QuietStatusText(Figures, Disturbed));
  } catch (...) {
    // Only an allocation can fail here; the status then keeps its old text.
  }
}

bool RemeasuringDisturbed() { return Remeasuring; }
