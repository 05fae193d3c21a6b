#pragma once
// The --chart command line: draws a benchmark or ranking block of a results
// file as a PNG or SVG picture on the offscreen platform, without any window.
//
//   strcomp-bench --chart RESULTS.txt OUT.png|OUT.svg [--block N] [--axis linear|log|relative]
//
// The last such block, or block N (1 the oldest); the figure axis linear
// (the default), logarithmic, or relative to the fastest entry. On any
// error the message goes to standard error, the status is 1 and nothing is
// written.

// Whether the arguments ask for the chart command.
bool IsChartCommand(int Argc, char **Argv);

// Runs it; returns the exit status. Must run before any application object
// exists: it makes its own, on the offscreen platform.
int RunChartCommand(int Argc, char **Argv);
