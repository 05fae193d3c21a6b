#pragma once
// The ranking's figures and their uncertainty, from the samples of an entry
// over the rounds of a ranking run. Data in, value out.
//
//   const TRankEstimate E = EstimateEntry(Parts, Samples, TRankEstimator{});
//   ... E.Figures[0..2], E.Total, E.IntervalPercent() ...
//
// Each part's estimate is a low trimmed mean of its samples over the
// rounds: the mean of those between the 5th and the 20th percentile. Slow
// phases of a shared machine last seconds and make whole rounds slow, which
// a low band passes over as long as they hit fewer than 80 % of the rounds;
// the fastest twentieth is left out too, since rare lucky rounds (and the
// minimum, which hangs on one of them) do not come again in the next run.
// Averaging the band makes it steadier than a single quantile. A part's
// figure is that estimate in seconds times its figure units per second; a
// workload's figure is the sum of its parts'; the total is the sum of the
// three.
//
// The 95 % interval of the total is a bootstrap over rounds: rounds drawn
// with replacement (all parts of a drawn round together, so what the parts
// of one round share stays together), the total estimated again from each
// draw, the 2.5th and 97.5th percentiles of those totals. The draws come
// from a fixed seed: the same samples always give the same interval.

#include <cstdint>
#include <vector>

#include "harness/rank/RankRandom.h"

// Quantile P (0 <= P <= 1) of the values: (n − 1)·P between the order
// statistics, linear in between (P = 0 the smallest, 1 the largest).
// Raises std::invalid_argument when there are no values or P is outside.
double SampleQuantile(std::vector<double> Values, double P);

struct TRankPart {
  int Workload = 1;            // 1, 2 or 3: the figure this part adds to
  double UnitsPerSecond = 0;   // figure units one second of its sample is worth
};

// The estimate of one part's samples: the mean of the order statistics
// from index floor(Low·n) up to, not including, ceil(High·n) (at least
// one); with High <= Low, the quantile Low (SampleQuantile).
struct TRankEstimator {
  double Low = 0.05;
  double High = 0.20;
  int Replicates = 1000;       // bootstrap draws
  std::uint32_t Seed = RankBootstrapSeed;
};

// The estimator's value of the samples. Raises std::invalid_argument for no
// samples, or Low or High outside 0..1.
double LowBand(std::vector<double> Samples, const TRankEstimator &Estimator);

// The estimator's value of each block of RoundsPerBlock consecutive rounds
// (the last block also takes the rounds left over; fewer rounds than a
// block are one block): estimates of disjoint stretches of the run, so
// independent repetitions of the measurement itself. Raises
// std::invalid_argument for no samples or RoundsPerBlock < 1.
std::vector<double> BlockEstimates(const std::vector<double> &Samples, int RoundsPerBlock,
                                   const TRankEstimator &Estimator);

struct TRankEstimate {
  double Figures[3] = {0, 0, 0};  // Benchmark1 .. Benchmark3, in figure units
  double Total = 0;
  double Lower = 0, Upper = 0;    // the 95 % interval of Total
  // 100 × max(Upper − Total, Total − Lower) ÷ Total; 0 for a total of 0.
  double IntervalPercent() const;
};

// Samples[p][r]: part p's sample of round r, in seconds; every part has the
// same rounds, at least one. Raises std::invalid_argument when the parts and
// samples do not match, a part has another number of rounds, a workload
// is outside 1..3, or the estimator's band is outside 0..1.
TRankEstimate EstimateEntry(const std::vector<TRankPart> &Parts, const std::vector<std::vector<double>> &Samples,
                            const TRankEstimator &Estimator = TRankEstimator{});
