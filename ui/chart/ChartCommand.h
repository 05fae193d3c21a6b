#pragma once
// The --chart command line: draws a benchmark block of a results file as a
// PNG or SVG picture on the offscreen platform, without any window.
//
//   strcomp-bench --chart RESULTS.txt OUT.png|OUT.svg [--block N]
//
// The last benchmark block, or block N (1 the oldest). On any error the
// message goes to standard error, the status is 1 and nothing is written.

// Whether the arguments ask for the chart command.
bool IsChartCommand(int Argc, char **Argv);

// Runs it; returns the exit status. Must run before any application object
// exists: it makes its own, on the offscreen platform.
int RunChartCommand(int Argc, char **Argv);
