#pragma once
// The report's lines, made from typed entries: one formatter per kind of
// line, for the report pane, the results files and standard output alike.
// Lines are read back only where files are read (the chart, its blocks).
//
//   Report.Append(ValidationLine({Name, Digit, Result.Passed}));
//   Report.Append(BenchmarkLine({Name, Digit, false, B1, B2, B3}));
//
// Fields are separated by one tab.

#include <string>

// One entry's verdict of the fifteen sub-tests.
struct TValidationEntry {
  std::string Name;
  char Digit = '0';
  bool Passed = false;
};

// One entry's benchmark: its three figures, or a failure.
struct TBenchmarkEntry {
  std::string Name;
  char Digit = '0';
  bool Failed = false;
  unsigned B1 = 0, B2 = 0, B3 = 0;
  unsigned Total() const { return B1 + B2 + B3; }
};

// "name digit Passed" or "name digit Failed".
std::string ValidationLine(const TValidationEntry &Entry);

// "name digit B1 B2 B3 Total"; for a failed entry the failure row
// "name digit Failed 9999 9999 9999".
std::string BenchmarkLine(const TBenchmarkEntry &Entry);

// The failure row of an entry.
std::string FailureRow(const std::string &Name, char Digit);

// Align Check's line: "name digit".
std::string AlignLine(const std::string &Name, char Digit);
