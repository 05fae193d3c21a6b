/*
 * Derives the factor that converts measured seconds to seconds at the nominal clock.
 */
#include "harness/rank/RankClock.h"

#include <algorithm>
#include <stdexcept>

double ClockScale(const std::vector<double> &ChainSeconds, double CyclesPerSample, double NominalHz,
                  const TRankEstimator &Estimator) {
  if (ChainSeconds.empty()) throw std::invalid_argument("The clock's scale needs samples of the chain");
  // Negated comparisons also reject NaN.
  if (!(NominalHz > 0) || !(CyclesPerSample > 0)) throw std::invalid_argument("The nominal clock is above 0");
  const double Seconds = LowBand(ChainSeconds, Estimator);
  if (!(Seconds > 0)) throw std::invalid_argument("A sample of the chain takes time");
  // 800,000 cycles at 4 GHz should take 0.0002 s; a measured 0.00016 s gives 1.25, so the clock
  // ran a quarter faster than nominal.
  return CyclesPerSample / NominalHz / Seconds;
}
