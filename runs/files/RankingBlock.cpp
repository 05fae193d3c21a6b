/*
 * Writes the ranking's lines and the sentence that names the first place. Figures are rounded to
 * whole tenths before they are added or compared, so the total is the sum a reader gets from the
 * line, and the order follows the totals shown. RankingLines and FirstPlaceText both go through
 * RankingOrder, whose pointers lead into the caller's vector: it must outlive them and not be
 * changed meanwhile.
 */
#include "runs/files/RankingBlock.h"

#include <algorithm>
#include <cmath>

#include "harness/lines/ReportLines.h"
#include "base/text/Format.h"

namespace {

// A figure in tenths of its unit, rounded to the nearest.
long long Tenths(double Figure) { return std::llround(Figure * 10); }

std::string Decimal(long long Tenths) { return Format("%.1f", static_cast<double>(Tenths) / 10); }

// Rounds first and adds afterwards: 20.94, 14.24 and 17.44 give 209 + 142 + 174 = 525, written
// "52.5", where the exact sum 52.62 would show 52.6.
long long TotalTenths(const TRankedEntry &Entry) {
  return Tenths(Entry.Estimate.Figures[0]) + Tenths(Entry.Estimate.Figures[1]) + Tenths(Entry.Estimate.Figures[2]);
}

// "a/b/c unit", each with Decimals decimals.
std::string PerCallText(const double (&Values)[3], int Decimals, const char *Unit) {
  return Format("%.*f/%.*f/%.*f ", Decimals, Values[0], Decimals, Values[1], Decimals, Values[2]) + Unit;
}

}  // namespace

std::string RankingTotalText(const TRankedEntry &Entry) { return Decimal(TotalTenths(Entry)); }

std::string RankingIntervalText(const TRankedEntry &Entry) {
  const double Percent = Entry.Estimate.IntervalPercent();
  // One decimal, two where one would round to 0.0 but the interval is not 0.
  const int Decimals = Percent < 0.05 && Percent > 0 ? 2 : 1;
  return "\u00B1" + Format("%.*f", Decimals, Percent) + "%";
}

std::string RankingLine(const TRankedEntry &Entry) {
  // Must come first: a failed entry gets no figures, total or place.
  if (Entry.Failed) return FailureRow(Entry.Name, Entry.Digit);
  std::string Line = Entry.Name + '\t' + Entry.Digit;
  for (const double Figure : Entry.Estimate.Figures) Line += '\t' + Decimal(Tenths(Figure));
  Line += '\t' + RankingTotalText(Entry);
  Line += '\t' + RankingIntervalText(Entry);
  Line += '\t' + PlaceText(Entry.Place);
  Line += '\t' + PerCallText(Entry.NsPerCall, 2, "ns");
  // The first workload's cycles decide for all three; without them the line has nine fields
  // instead of ten.
  if (Entry.CyclesPerCall[0] > 0) Line += '\t' + PerCallText(Entry.CyclesPerCall, 1, "cycles");
  return Line;
}

std::vector<const TRankedEntry *> RankingOrder(const std::vector<TRankedEntry> &Entries) {
  std::vector<const TRankedEntry *> Order;
  // Taken by reference, as the address kept must be that of the caller's element.
  for (const TRankedEntry &Entry : Entries) Order.push_back(&Entry);
  std::stable_sort(Order.begin(), Order.end(), [](const TRankedEntry *A, const TRankedEntry *B) {
    // When just one of the two failed, the measured one comes first.
    if (A->Failed != B->Failed) return B->Failed;
    // Two failed entries compare as equal, which keeps the comparison a valid ordering and leaves
    // them in the order given.
    return !A->Failed && TotalTenths(*A) < TotalTenths(*B);
  });
  return Order;
}

std::vector<std::string> RankingLines(const std::vector<TRankedEntry> &Entries) {
  std::vector<std::string> Lines;
  for (const TRankedEntry *Entry : RankingOrder(Entries)) Lines.push_back(RankingLine(*Entry));
  return Lines;
}

std::string FirstPlaceText(const std::vector<TRankedEntry> &Entries) {
  std::vector<const TRankedEntry *> First;
  for (const TRankedEntry *Entry : RankingOrder(Entries))
    if (!Entry->Failed && Entry->Place.First == 1) First.push_back(Entry);
  if (First.empty()) return "";
  if (First.size() == 1)
    return "First: " + First[0]->Name + " " + RankingTotalText(*First[0]) + " " + RankingIntervalText(*First[0]);
  std::string Names;
  for (const TRankedEntry *Entry : First) Names += (Names.empty() ? "" : ", ") + Entry->Name;
  // The list is in ranking order, so its ends are the lowest and highest written totals; the
  // spread itself uses the unrounded ones. 52.5 and 52.9 give "within 0.8 %".
  const double Best = First.front()->Estimate.Total, Worst = First.back()->Estimate.Total;
  const double Within = Best > 0 ? 100 * (Worst / Best - 1) : 0;
  return "Tied for first: " + Names + " (within " + Format("%.1f", Within) + " %)";
}
