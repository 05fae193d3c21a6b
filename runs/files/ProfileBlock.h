#pragma once
// The lines of a profile block, between its two header lines (of the kind
// "profile") and its empty line: one per entry, point and layout, in the
// order of the run's points, fields separated by one TAB:
//
//   StrComp_Vol_IA32_8_a	64	differ	0:1	12.34	33.9	+0.8/-0.0%
//
// entry name, length L, layout ("differ": equal up to L, different at L;
// "equal": equal strings of length L), the offsets of P1 and P2 ("0:-7": P2
// seven bytes before a page end), nanoseconds per call and cycles per call
// at the nominal clock (two and one decimals, the user's decimal
// separator), and the 95 % interval in percent of the time: how far it
// reaches above and below, "+a/-b%" with one decimal each (two where one
// would show 0.0 of a nonzero share). The interval of a fastest-sample
// estimate lies almost wholly above it, so both sides are kept: a reader
// then draws the same interval the run's own summary judged by. Files of
// before keep one symmetric "±p%" (UTF-8), read as +p/-p. An entry that
// failed is the benchmark's failure row.
//
//   AppendResultsBlock(ProfileFileNameFor(Version, Tag), ProfileKind, ProfileLines(Result));
//   const TProfileBlock Block = LoadProfileBlock(FileName, 0);   // the last one

#include <optional>
#include <string>
#include <vector>

#include "harness/analysis/ChartModel.h"
#include "harness/profile/ProfileCurves.h"
#include "harness/profile/ProfileRun.h"

constexpr const char *ProfileKind = "profile";

// "StrComp_<version>_Profile_<tag>.txt".
std::string ProfileFileNameFor(const std::string &Version, const std::string &TargetTag);

std::vector<std::string> ProfileLines(const TProfileResult &Result);

struct TProfileLine {
  std::string Name;
  bool Failed = false;
  int Length = 0;
  TProfileLayout Layout = TProfileLayout::Differ;
  int Alignment = 0;       // index in ProfileAlignments()
  double Ns = 0, Cycles = 0;
  double AbovePercent = 0, BelowPercent = 0;  // the interval: Ns × (1 + Above ÷ 100) to Ns × (1 − Below ÷ 100)
  double IntervalPercent = 0;                 // the larger of the two, for readers of one symmetric figure
};

// One measured point's line, and its figures as that line holds them
// (rounded as written): the run's summary judges by these, so that a
// reader of the file (the chart) finds the same where-each-wins table.
std::string ProfileLineText(const std::string &Name, const TProfilePoint &Point, const TPointEstimate &At);
TProfileLine AsWritten(const std::string &Name, const TProfilePoint &Point, const TPointEstimate &At);

// A line of the block, or nothing for a line of another shape.
std::optional<TProfileLine> ParseProfileLine(const std::string &Line);

struct TProfileBlock {
  std::string Header1, Header2;
  std::vector<TProfileLine> Lines;
};

// Profile block number Block of the file (1 the oldest), or its last one for
// 0. Raises an error naming the file when it cannot be read, is larger than
// LargestResultsFile, holds no such block, or a line of the block is of
// another shape (with its line number).
TProfileBlock LoadProfileBlock(const std::string &FileName, int Block);

// Whether the file holds a profile block (a profile file for --chart);
// false also when it cannot be read (the chart's reader then says why).
bool HoldsProfileBlock(const std::string &FileName);

// The measured lines of a block as the chart's points; failed entries have none.
std::vector<TCurvePoint> ProfileCurvePoints(const TProfileBlock &Block);

// The title data of a block: its date and time and its processor.
TChartTitle ProfileTitle(const TProfileBlock &Block);
