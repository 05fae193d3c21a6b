#include "runs/files/RankingBlock.h"

#include <algorithm>
#include <cmath>

#include "harness/lines/ReportLines.h"
#include "base/text/Format.h"

namespace {

// A figure in tenths of its unit, rounded to the nearest.
long long Tenths(double Figure) { return std::llround(Figure * 10); }

std::string Decimal(long long Tenths) { return Format("%.1f", static_cast<double>(Tenths) / 10); }

long long TotalTenths(const TRankedEntry &Entry) {
  return Tenths(Entry.Estimate.Figures[0]) + Tenths(Entry.Estimate.Figures[1]) + Tenths(Entry.Estimate.Figures[2]);
}

}  // namespace

std::string RankingTotalText(const TRankedEntry &Entry) { return Decimal(TotalTenths(Entry)); }

std::string RankingIntervalText(const TRankedEntry &Entry) {
  return "\u00B1" + Format("%.1f", Entry.Estimate.IntervalPercent()) + "%";
}

std::string RankingLine(const TRankedEntry &Entry) {
  if (Entry.Failed) return FailureRow(Entry.Name, Entry.Digit);
  std::string Line = Entry.Name + '\t' + Entry.Digit;
  for (const double Figure : Entry.Estimate.Figures) Line += '\t' + Decimal(Tenths(Figure));
  Line += '\t' + RankingTotalText(Entry);
  Line += '\t' + RankingIntervalText(Entry);
  return Line;
}

std::vector<const TRankedEntry *> RankingOrder(const std::vector<TRankedEntry> &Entries) {
  std::vector<const TRankedEntry *> Order;
  for (const TRankedEntry &Entry : Entries) Order.push_back(&Entry);
  std::stable_sort(Order.begin(), Order.end(), [](const TRankedEntry *A, const TRankedEntry *B) {
    if (A->Failed != B->Failed) return B->Failed;
    return !A->Failed && TotalTenths(*A) < TotalTenths(*B);
  });
  return Order;
}

std::vector<std::string> RankingLines(const std::vector<TRankedEntry> &Entries) {
  std::vector<std::string> Lines;
  for (const TRankedEntry *Entry : RankingOrder(Entries)) Lines.push_back(RankingLine(*Entry));
  return Lines;
}
