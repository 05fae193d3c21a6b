/*
 * Turns timed samples of a chain with a known cycle count into factors that carry measured seconds
 * to seconds at the nominal clock. One function gives a single factor for the whole run, the other
 * a factor for each moment of it. Both divide the chain's nominal duration by a measured one and
 * keep no state.
 */
#include "harness/rank/RankClock.h"

#include <algorithm>
#include <stdexcept>

double ClockScale(const std::vector<double> &ChainSeconds, double CyclesPerSample, double NominalHz,
                  const TRankEstimator &Estimator) {
  if (ChainSeconds.empty()) throw std::invalid_argument("The clock's scale needs samples of the chain");
  if (!(NominalHz > 0) || !(CyclesPerSample > 0)) throw std::invalid_argument("The nominal clock is above 0");
  const double Seconds = LowBand(ChainSeconds, Estimator);
  if (!(Seconds > 0)) throw std::invalid_argument("A sample of the chain takes time");
  // 800,000 cycles at 4 GHz should take 0.2 ms; a measured 0.16 ms gives 1.25.
  return CyclesPerSample / NominalHz / Seconds;
}

std::vector<double> LocalClockScales(const std::vector<double> &ChainSeconds, double CyclesPerSample,
                                     double NominalHz, int Neighbours) {
  if (ChainSeconds.empty()) throw std::invalid_argument("The clock's scale needs samples of the chain");
  if (!(NominalHz > 0) || !(CyclesPerSample > 0)) throw std::invalid_argument("The nominal clock is above 0");
  if (Neighbours < 1) throw std::invalid_argument("A moment's clock needs one chain sample or more");
  const long Count = static_cast<long>(ChainSeconds.size());
  const long Take = std::min<long>(Neighbours, Count);
  std::vector<double> Scales;
  for (long C = 0; C <= Count; ++C) {
    // The Take samples nearest the moment between samples C - 1 and C.
    long First = C - Take / 2;
    // Near the ends the window slides inward instead of shrinking. With 10 samples and Take 4, C =
    // 5 uses samples 3 to 6, C = 0 uses 0 to 3 and C = 10 uses 6 to 9.
    First = std::max(0L, std::min(First, Count - Take));
    std::vector<double> Near(ChainSeconds.begin() + First, ChainSeconds.begin() + First + Take);
    const double Seconds = SampleQuantile(Near, 0.5);
    if (!(Seconds > 0)) throw std::invalid_argument("A sample of the chain takes time");
    Scales.push_back(CyclesPerSample / NominalHz / Seconds);
  }
  return Scales;
}
