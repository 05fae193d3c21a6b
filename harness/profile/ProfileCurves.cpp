/*
 * Turns a flat list of measured points into chart panels. Points are grouped by layout and
 * alignment, then by name; each group's costs per length go to WhereEachWins for the crossovers
 * and the winners' text, and the same costs supply the divisor when the scale is relative. The
 * grouping holds pointers into the caller's points, which must stay in place during the call. The
 * panels returned own their data.
 */
#include "harness/profile/ProfileCurves.h"

#include <algorithm>
#include <map>

#include "harness/profile/WhereEachWins.h"

namespace {

using TPanelKey = std::pair<int, int>;  // layout, alignment

TCurve &CurveNamed(TCurvePanel &Panel, const std::string &Name) {
  for (TCurve &Curve : Panel.Curves)
    if (Curve.Name == Name) return Curve;
  // Adding a curve may move the others, so a reference returned earlier must not be used after a
  // call with a new name.
  Panel.Curves.push_back({Name, {}, {}, {}, {}});
  return Panel.Curves.back();
}

// The points of one curve by length.
std::map<int, const TCurvePoint *> ByLength(const std::vector<const TCurvePoint *> &Points) {
  std::map<int, const TCurvePoint *> Sorted;
  // Assignment overwrites, so of two points with the same length the later one stays.
  for (const TCurvePoint *Point : Points) Sorted[Point->Length] = Point;
  return Sorted;
}

double LowerEnd(const TCurvePoint &Point) { return Point.Ns * (1 - Point.BelowPercent / 100); }
double UpperEnd(const TCurvePoint &Point) { return Point.Ns * (1 + Point.AbovePercent / 100); }

}  // namespace

std::vector<TCurvePanel> ProfileCurves(const std::vector<TCurvePoint> &Points, TCurveScale Scale) {
  // The ordered map puts the panels in order of layout, then alignment, while the vector in it
  // keeps the names in the order they first appear, which a map by name would lose.
  std::map<TPanelKey, std::vector<std::string>> Names;
  std::map<TPanelKey, std::map<std::string, std::vector<const TCurvePoint *>>> Grouped;
  for (const TCurvePoint &Point : Points) {
    const TPanelKey Key{static_cast<int>(Point.Layout), Point.Alignment};
    std::vector<std::string> &Order = Names[Key];
    if (std::find(Order.begin(), Order.end(), Point.Name) == Order.end()) Order.push_back(Point.Name);
    Grouped[Key][Point.Name].push_back(&Point);
  }
  std::vector<TCurvePanel> Panels;
  for (const auto &[Key, Order] : Names) {
    TCurvePanel Panel;
    Panel.Layout = static_cast<TProfileLayout>(Key.first);
    Panel.Alignment = Key.second;
    // The costs at each length, for the fastest and where each wins.
    std::map<int, TLengthCosts> Costs;
    for (const std::string &Name : Order)
      for (const auto &[Length, Point] : ByLength(Grouped[Key][Name])) {
        // A name without a point at some length is simply absent from the costs there, so it takes
        // no part in the lead or the divisor at that length.
        Costs[Length].Length = Length;
        Costs[Length].Costs.push_back({Name, Point->Ns, LowerEnd(*Point), UpperEnd(*Point)});
      }
    std::vector<TLengthCosts> InOrder;
    for (const auto &[Length, At] : Costs) InOrder.push_back(At);
    const std::vector<TWinRange> Ranges = WhereEachWins(InOrder);
    Panel.Crossovers = CrossoverLengths(Ranges);
    Panel.Winners = WinRangesText(Ranges);
    for (const std::string &Name : Order) {
      TCurve &Curve = CurveNamed(Panel, Name);
      for (const auto &[Length, Point] : ByLength(Grouped[Key][Name])) {
        double Divisor = 1;
        if (Scale == TCurveScale::Relative) {
          // The divisor is the smallest cost of any curve at this length. With costs of 4 and 5 ns
          // the values become 1 and 1.25, and a band of 10 % either way around the 5 runs from
          // 1.125 to 1.375.
          Divisor = Point->Ns;
          for (const TCandidateCost &Cost : Costs[Length].Costs) Divisor = std::min(Divisor, Cost.Value);
          // A cost of zero or less cannot serve as a divisor; the values at this length then stay
          // in nanoseconds.
          if (Divisor <= 0) Divisor = 1;
        }
        Curve.Lengths.push_back(Length);
        Curve.Values.push_back(Point->Ns / Divisor);
        Curve.Lower.push_back(LowerEnd(*Point) / Divisor);
        Curve.Upper.push_back(UpperEnd(*Point) / Divisor);
      }
    }
    Panels.push_back(std::move(Panel));
  }
  return Panels;
}

std::string PanelTitle(const TCurvePanel &Panel) {
  // An alignment outside the list makes at() throw std::out_of_range; ProfileCurves does not check
  // it.
  const TProfileAlignment &Alignment = ProfileAlignments().at(static_cast<std::size_t>(Panel.Alignment));
  std::string Title = std::string(LayoutLabel(Panel.Layout)) + " " + AlignmentLabel(Alignment);
  if (Alignment.PageEnd) Title += " (P2 at a page end)";
  return Title;
}
