#pragma once
// The chart of a profile as a model: one panel per layout and alignment,
// one curve per entry over length, the interval as a band around it, and
// the lengths where the lead changes (WhereEachWins). Data in, value out:
// the chart draws it, it does not read lines.
//
//   const std::vector<TCurvePanel> Panels = ProfileCurves(Points, TCurveScale::Cost);
//
// With TCurveScale::Relative every value (and its band) is divided by the
// fastest value of its panel at that length, so the fastest reads 1.

#include <string>
#include <vector>

#include "harness/profile/ProfileGrid.h"

struct TCurvePoint {
  std::string Name;
  int Length = 0;
  TProfileLayout Layout = TProfileLayout::Differ;
  int Alignment = 0;
  double Ns = 0;
  double AbovePercent = 0, BelowPercent = 0;  // the band: Ns × (1 − Below ÷ 100) to Ns × (1 + Above ÷ 100)
};

enum class TCurveScale { Cost, Relative };

struct TCurve {
  std::string Name;
  std::vector<int> Lengths;  // increasing
  std::vector<double> Values, Lower, Upper;
};

struct TCurvePanel {
  TProfileLayout Layout = TProfileLayout::Differ;
  int Alignment = 0;
  std::vector<TCurve> Curves;    // in the order the names first come
  std::vector<int> Crossovers;   // where the lead changes, within the intervals
  std::string Winners;           // WinRangesText of the panel
};

// Panels in the grid's order (layout, then alignment), only those with
// points; a name's points of one panel sorted by length (a length given
// twice keeps the last).
std::vector<TCurvePanel> ProfileCurves(const std::vector<TCurvePoint> &Points, TCurveScale Scale);

// The title of a panel: "differ 0:1", "equal 0:-7 (P2 at a page end)".
std::string PanelTitle(const TCurvePanel &Panel);
