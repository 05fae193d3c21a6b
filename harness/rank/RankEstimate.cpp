/*
 * Reduces samples taken in rounds to one value per part, sums these into an entry's figures and
 * total, and puts an interval around the total by resampling rounds. The public functions check
 * their input and hand copies to the InPlace helpers, which reorder what they get, while the order
 * of the caller's samples carries the rounds. Point estimates, block estimates and bootstrap draws
 * all go through BandInPlace, so they measure the same quantity. The helpers rely on non-empty
 * vectors and a checked estimator.
 */
#include "harness/rank/RankEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// The quantile of Values, which the call may reorder.
double QuantileInPlace(std::vector<double> &Values, double P) {
  // 1000 values at P = 0.025 give position 24.975: the value at sorted index 24 plus 0.975 of the
  // step to index 25. An empty vector would wrap size() - 1.
  const double Position = static_cast<double>(Values.size() - 1) * P;
  const std::size_t Below = static_cast<std::size_t>(std::floor(Position));
  const double Fraction = Position - static_cast<double>(Below);
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Below), Values.end());
  const double Low = Values[Below];
  if (Fraction == 0 || Below + 1 >= Values.size()) return Low;
  // After nth_element nothing behind Below is smaller than Low, so the least value of that tail is
  // the next order statistic and no full sort is needed.
  const double High = *std::min_element(Values.begin() + static_cast<std::ptrdiff_t>(Below + 1), Values.end());
  return Low + (High - Low) * Fraction;
}

void CheckBand(const TRankEstimator &Estimator) {
  // The comparisons are negated so that a NaN fails them too. High below Low passes, since
  // BandInPlace then takes the quantile Low.
  if (!(Estimator.Low >= 0 && Estimator.Low <= 1 && Estimator.High >= 0 && Estimator.High <= 1))
    throw std::invalid_argument("The estimator's band lies between 0 and 1");
  if (Estimator.BlockRounds < 1 || !(Estimator.PredictionFactor >= 0) || !(Estimator.Densest >= 0 && Estimator.Densest <= 1) ||
      !(Estimator.LevelWidth >= 0))
    throw std::invalid_argument("The bootstrap draws blocks of one round or more, widened by 0 or more");
}

// One bootstrap draw of Rounds rounds: blocks of Block consecutive rounds
// (fewer rounds than a block: single rounds), starts drawn with
// replacement, the last block cut to fill Rounds exactly.
void DrawRounds(std::vector<std::uint32_t> &Drawn, std::size_t Block, TRankRandom &Draw) {
  const std::size_t Rounds = Drawn.size();
  // With a block longer than the run, the unsigned count of starts below would be 0 or wrap
  // around.
  if (Block > Rounds) Block = 1;
  // 10 rounds in blocks of 4 have the starts 0 to 6, so no block runs past the last round; three
  // are drawn and the third gives two rounds.
  const std::uint32_t Starts = static_cast<std::uint32_t>(Rounds - Block + 1);
  for (std::size_t R = 0; R < Rounds;) {
    const std::uint32_t Start = Draw.Below(Starts);
    for (std::size_t I = 0; I < Block && R < Rounds; ++I, ++R) Drawn[R] = Start + static_cast<std::uint32_t>(I);
  }
}

// The mean of the densest Share of the values, which the call sorts.
double DensestInPlace(std::vector<double> &Values, double Share) {
  std::sort(Values.begin(), Values.end());
  const std::size_t Count = Values.size();
  const std::size_t Width = std::min(Count, std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(Share * static_cast<double>(Count) - 1e-9))));
  std::size_t Best = 0;
  double BestRatio = 0;
  for (std::size_t First = 0; First + Width <= Count; ++First) {
    // The ratio judges spread relative to speed, so the choice does not depend on the unit of the
    // samples. A stretch starting at 0 or below has no usable ratio and is compared by its
    // difference.
    const double Ratio = Values[First] > 0 ? Values[First + Width - 1] / Values[First] : Values[First + Width - 1] - Values[First];
    // Strictly less keeps the earlier, faster stretch when two are equally dense.
    if (First == 0 || Ratio < BestRatio) {
      Best = First;
      BestRatio = Ratio;
    }
  }
  double Sum = 0;
  for (std::size_t I = Best; I < Best + Width; ++I) Sum += Values[I];
  return Sum / static_cast<double>(Width);
}

// The estimator's value of Values, which the call may reorder.
double BandInPlace(std::vector<double> &Values, const TRankEstimator &Estimator) {
  if (Estimator.Densest > 0) return DensestInPlace(Values, Estimator.Densest);
  if (Estimator.High <= Estimator.Low) return QuantileInPlace(Values, Estimator.Low);
  const std::size_t Count = Values.size();
  // Fractions such as 0.2 · 10 are not exact in binary: a whole number
  // within rounding error counts as whole.
  constexpr double Slack = 1e-9;
  // Low rounds down and High up: with the band 0.05 to 0.20, 10 samples average indices 0 and 1,
  // and 100 samples average 5 to 19.
  std::size_t First = static_cast<std::size_t>(std::floor(Estimator.Low * static_cast<double>(Count) + Slack));
  // Low = 1 would put First behind the last value; this and the next clamp keep at least one value
  // in the band, so the mean never divides by 0.
  First = std::min(First, Count - 1);
  std::size_t End = static_cast<std::size_t>(std::ceil(Estimator.High * static_cast<double>(Count) - Slack));
  End = std::min(std::max(End, First + 1), Count);
  // The band's values in [First, End), in no particular order.
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(First), Values.end());
  // The second selection starts at First, so the values already split off below the band stay
  // there. With End at Count, everything from First on belongs to the band.
  if (End < Count)
    std::nth_element(Values.begin() + static_cast<std::ptrdiff_t>(First), Values.begin() + static_cast<std::ptrdiff_t>(End),
                     Values.end());
  double Sum = 0;
  for (std::size_t I = First; I < End; ++I) Sum += Values[I];
  const double Band = Sum / static_cast<double>(End - First);
  if (!(Estimator.LevelWidth > 0)) return Band;
  // The median of the fastest level's samples: those up to LevelWidth above the band.
  const double Top = Band * (1 + Estimator.LevelWidth);
  // The whole of Values is searched, so samples faster than the band count towards the level too.
  // A band of 1.00 and a width of 0.05 take all samples up to 1.05.
  const auto Level = std::partition(Values.begin(), Values.end(), [Top](double V) { return V <= Top; });
  // An empty level, possible with negative values, must not reach QuantileInPlace.
  if (Level == Values.begin()) return Band;
  std::vector<double> InLevel(Values.begin(), Level);
  return QuantileInPlace(InLevel, 0.5);
}

void CheckShape(const std::vector<TRankPart> &Parts, const std::vector<std::vector<double>> &Samples) {
  if (Parts.empty() || Parts.size() != Samples.size())
    throw std::invalid_argument("Every part of the entry needs its samples");
  for (std::size_t P = 0; P < Parts.size(); ++P) {
    // Workload - 1 indexes the three Figures, so any other value would write outside the array.
    if (Parts[P].Workload < 1 || Parts[P].Workload > 3) throw std::invalid_argument("A part's workload is 1, 2 or 3");
    if (Samples[P].empty() || Samples[P].size() != Samples[0].size())
      throw std::invalid_argument("Every part needs a sample of every round");
  }
}

}  // namespace

double SampleQuantile(std::vector<double> Values, double P) {
  if (Values.empty()) throw std::invalid_argument("A quantile needs values");
  if (!(P >= 0 && P <= 1)) throw std::invalid_argument("A quantile lies between 0 and 1");
  return QuantileInPlace(Values, P);
}

double LowBand(std::vector<double> Samples, const TRankEstimator &Estimator) {
  if (Samples.empty()) throw std::invalid_argument("An estimate needs samples");
  CheckBand(Estimator);
  return BandInPlace(Samples, Estimator);
}

std::vector<double> BlockEstimates(const std::vector<double> &Samples, int RoundsPerBlock,
                                   const TRankEstimator &Estimator) {
  if (Samples.empty() || RoundsPerBlock < 1) throw std::invalid_argument("Blocks need samples and rounds");
  CheckBand(Estimator);
  const std::size_t Size = static_cast<std::size_t>(RoundsPerBlock);
  // 10 samples in blocks of 4 make two blocks, of 4 and 6 samples; 3 samples make one block of 3.
  const std::size_t Blocks = std::max<std::size_t>(1, Samples.size() / Size);
  std::vector<double> Estimates;
  for (std::size_t B = 0; B < Blocks; ++B) {
    const auto First = Samples.begin() + static_cast<std::ptrdiff_t>(B * Size);
    const auto End = B + 1 == Blocks ? Samples.end() : First + static_cast<std::ptrdiff_t>(Size);
    std::vector<double> Block(First, End);
    Estimates.push_back(BandInPlace(Block, Estimator));
  }
  return Estimates;
}

double TRankEstimate::IntervalPercent() const {
  if (Total <= 0) return 0;
  // The interval need not be symmetric, so its wider side counts.
  return 100 * std::max(Upper - Total, Total - Lower) / Total;
}

TRankEstimate EstimateEntry(const std::vector<TRankPart> &Parts, const std::vector<std::vector<double>> &Samples,
                            const TRankEstimator &Estimator) {
  CheckShape(Parts, Samples);
  CheckBand(Estimator);
  TRankEstimate Estimate;
  for (std::size_t P = 0; P < Parts.size(); ++P)
    Estimate.Figures[Parts[P].Workload - 1] += LowBand(Samples[P], Estimator) * Parts[P].UnitsPerSecond;
  Estimate.Total = Estimate.Figures[0] + Estimate.Figures[1] + Estimate.Figures[2];

  const std::size_t Rounds = Samples[0].size();
  std::vector<double> Totals;
  std::vector<std::uint32_t> Drawn(Rounds);
  std::vector<double> Values(Rounds);
  // A new generator from the same seed for each entry makes entries with equal round counts and
  // settings draw identical rounds.
  TRankRandom Draw(Estimator.Seed);
  for (int Replicate = 0; Replicate < Estimator.Replicates; ++Replicate) {
    DrawRounds(Drawn, static_cast<std::size_t>(Estimator.BlockRounds), Draw);
    double Total = 0;
    for (std::size_t P = 0; P < Parts.size(); ++P) {
      // Every part reads the same drawn rounds, which keeps a slow round slow for the whole entry.
      // Values is refilled for each part because BandInPlace reorders it.
      for (std::size_t R = 0; R < Rounds; ++R) Values[R] = Samples[P][Drawn[R]];
      Total += BandInPlace(Values, Estimator) * Parts[P].UnitsPerSecond;
    }
    // With a total of 100 and a factor of 1.7, a draw of 102 is stored as 103.4.
    Totals.push_back(Estimate.Total + (Total - Estimate.Total) * Estimator.PredictionFactor);
  }
  // The copy is taken before the quantiles below reorder Totals: PlaceRanges compares entries by
  // draw index.
  Estimate.Draws = Totals;
  if (Totals.empty()) {
    Estimate.Lower = Estimate.Upper = Estimate.Total;
  } else {
    // A skewed bootstrap can lie wholly to one side of the total; min and max keep the total
    // inside its interval.
    Estimate.Lower = std::min(Estimate.Total, QuantileInPlace(Totals, 0.025));
    Estimate.Upper = std::max(Estimate.Total, QuantileInPlace(Totals, 0.975));
  }
  return Estimate;
}
