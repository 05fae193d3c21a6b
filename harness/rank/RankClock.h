#pragma once
// How fast the processor's clock ran during a ranking. A virtual processor's
// clock changes with the host: two pinned processors of one machine run the
// same code up to a few percent apart for minutes, and a run cannot tell
// that from its candidates. The ranking therefore times, beside its
// entries, a chain of additions that takes the same number of cycles on any
// clock, and gives its figures at the processor's nominal clock (the
// time-stamp counter's rate): each entry's time times the clock the chain
// saw, divided by the nominal one. The figures then measure the work, not
// the clock of the moment.
//
//   RunClockChain(ClockChainSteps);                  // timed by the caller
//   const double Scale = ClockScale(ChainSeconds, ClockChainCycles, NominalHz, Estimator);
//   ... seconds at the nominal clock = seconds × Scale ...

#include <cstdint>
#include <vector>

#include "harness/rank/RankEstimate.h"

extern "C" void RunClockChain(std::uint32_t Steps);

// One clock sample: 800,000 cycles, about a fifth of a millisecond at 4 GHz.
constexpr std::uint32_t ClockChainSteps = 100000;
constexpr double ClockChainCycles = 8.0 * ClockChainSteps;

// The factor from seconds measured to seconds at NominalHz: the chain's
// cycles at NominalHz over the estimator's value of its samples (the same
// low band as the entries', so both come from the fast stretches of the
// run). Above 1 when the clock ran faster than nominal. Raises
// std::invalid_argument for no samples, a sample or NominalHz not above 0.
double ClockScale(const std::vector<double> &ChainSeconds, double CyclesPerSample, double NominalHz,
                  const TRankEstimator &Estimator);

// The same factor for each moment of the run, from the chain's samples
// around it: Scales[c] is for the samples taken after the first c chain
// samples, from the median of the Neighbours chain samples nearest them
// (those before and after, fewer at the ends). The clock of a virtual
// processor drifts by a few percent over seconds; scaling each sample by
// the clock of its moment takes the drift out of the entries' samples
// instead of leaving it to the estimator. ChainSeconds.size() + 1 values.
// Raises std::invalid_argument as ClockScale does, and for Neighbours < 1.
std::vector<double> LocalClockScales(const std::vector<double> &ChainSeconds, double CyclesPerSample,
                                     double NominalHz, int Neighbours);
