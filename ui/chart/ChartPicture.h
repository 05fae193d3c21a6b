#pragma once
// The benchmark chart drawn with Qt Charts from a chart model: horizontal
// bars, one row per copy, stacked from Bench1, Bench2 and Bench3 with the
// total at the end (or one bar of the total on a logarithmic or relative
// axis), the fastest candidate on top, a gap between candidates, a whisker
// to the slowest line where an entry has several or across a ranking's
// interval, "Failed" where a copy failed. It draws; it does not read
// report lines.
//
//   QChart *Chart = BuildChart(Model);        // the caller owns it
//   SaveChartPicture(Model, "chart.svg");      // or .png; raises on failure
//
// Pictures are written as results files are (runs/files/FileUpdate.h):
// whole, through a temporary file renamed over the old one, keeping links
// and the mode, refusing a read-only file; never over a results file or
// the program (runs/files/OutputPath.h).

#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "harness/analysis/ChartModel.h"

class QChart;

enum class TPictureFormat { Png, Svg };

// By the file name's extension (.png or .svg, either case); nothing for
// any other name.
std::optional<TPictureFormat> PictureFormatOf(const std::string &FileName);

// 1200 pixels wide; 200 pixels plus 16 per row high (a row per copy and one
// between two candidates).
QSize ChartPictureSize(const TChartModel &Model);

// On the linear axis the bars are stacked from the three figures; on the
// logarithmic and relative axes each bar is the total.
QChart *BuildChart(const TChartModel &Model, TChartAxis Axis = TChartAxis::Linear);

// Lays the chart out at once, as the event loop would later, and puts its
// texts and whiskers in place. Handles only layout requests, never input.
void LayOutChart(QChart *Chart);

class QPainter;

// Draws a picture of Size with Render into FileName, a PNG (white
// background) or an SVG (with Title and Description), written whole as a
// results file is. Raises std::runtime_error when the picture cannot be
// made or the file cannot be written; an old file is then unchanged.
void WritePicture(const std::string &FileName, TPictureFormat Format, QSize Size, const QString &Title,
                  const QString &Description, const std::function<void(QPainter &)> &Render);

// Raises std::runtime_error for a name that is no PNG or SVG file, for a
// chart taller than 32000 pixels (about 1000 entries), for a name leading
// to a results file, or when the file cannot be written; then nothing is
// left behind and an old file is unchanged.
void SaveChartPicture(const TChartModel &Model, const std::string &FileName, TChartAxis Axis = TChartAxis::Linear);
