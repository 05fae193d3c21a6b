#pragma once
// The chart of a profile: one panel per layout and alignment, in each one
// line per entry over a logarithmic length axis (L + 1, so that the empty
// string has its place), the cost per call on a logarithmic axis (or the
// cost relative to the fastest at each length), the 95 % interval as a
// band around each line and the lengths where the lead changes marked by
// dashed lines. It draws a model (harness/profile/ProfileCurves.h); it
// reads no lines.
//
//   SaveProfileChart(Panels, Title, TCurveScale::Cost, "profile.png");   // or .svg
//
// Written as every picture of the program is: whole, through a temporary
// file, never over a results file.

#include <QSize>
#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"
#include "harness/profile/ProfileCurves.h"

class QPainter;

// Three panels a row, each 600 x 380 pixels, below a title and a legend.
QSize ProfileChartSize(const std::vector<TCurvePanel> &Panels);

void RenderProfileChart(const std::vector<TCurvePanel> &Panels, const TChartTitle &Title, TCurveScale Scale,
                        QPainter &Painter, QSize Size);

// Raises std::runtime_error for no panels, a name that is no PNG or SVG
// file, a name leading to a results file, or a file that cannot be
// written; then an old file is unchanged.
void SaveProfileChart(const std::vector<TCurvePanel> &Panels, const TChartTitle &Title, TCurveScale Scale,
                      const std::string &FileName);
