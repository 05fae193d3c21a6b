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
// The interval of the total says where another run started together will
// land, not only where this run's estimate might have been: a bootstrap over
// blocks of consecutive rounds (BlockRounds in a row, drawn with
// replacement, all parts of a drawn round together, so what neighbouring
// rounds and the parts of one round share stays together), the total
// estimated again from each draw, each draw's distance from the total
// widened by PredictionFactor (another run has an error of its own: two
// independent errors of one size add up to √2 of it), and the 2.5th and
// 97.5th percentiles of those totals. The draws come from a fixed seed: the
// same samples always give the same interval, and entries with the same
// number of rounds draw the same rounds, so their draws can be compared
// draw by draw (harness/rank/RankPlaces.h).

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
// With LevelWidth above 0 the band only finds the fastest speed level the
// samples show: the estimate is the median of the samples within
// LevelWidth above the band's value (that level's samples), so that it does
// not move with the share of the run the level had (a low band alone sits
// deeper in the level's own noise the more samples the level has).
//
// With Densest above 0 the estimate is instead the level most samples
// share: the mean of the ceil(Densest·n) consecutive order statistics
// whose largest is the smallest multiple of their smallest (the densest
// stretch of the sorted samples; the fastest of equally dense ones).
struct TRankEstimator {
  double Low = 0.05;
  double High = 0.20;
  double LevelWidth = 0;
  double Densest = 0;
  int Replicates = 1000;       // bootstrap draws
  std::uint32_t Seed = RankBootstrapSeed;
  int BlockRounds = 4;            // consecutive rounds drawn together (1: single rounds)
  double PredictionFactor = 1.7;  // a draw's distance from the total, widened for another run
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
  double Lower = 0, Upper = 0;    // the 95 % interval of Total for another run
  // The bootstrap's totals, widened as the interval is (PredictionFactor);
  // empty without draws. Entries with as many rounds drew the same rounds.
  std::vector<double> Draws;
  // 100 × max(Upper − Total, Total − Lower) ÷ Total; 0 for a total of 0.
  double IntervalPercent() const;
};

// Samples[p][r]: part p's sample of round r, in seconds; every part has the
// same rounds, at least one. Raises std::invalid_argument when the parts and
// samples do not match, a part has another number of rounds, a workload
// is outside 1..3, the estimator's band is outside 0..1, BlockRounds is
// below 1 or PredictionFactor below 0.
TRankEstimate EstimateEntry(const std::vector<TRankPart> &Parts, const std::vector<std::vector<double>> &Samples,
                            const TRankEstimator &Estimator = TRankEstimator{});
