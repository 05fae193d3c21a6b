#pragma once
// The --chart command line: draws a benchmark or ranking block of a results
// file as a PNG or SVG picture on the offscreen platform, without any window.
//
//   strcomp-bench --chart RESULTS.txt OUT.png|OUT.svg [--block N] [--axis linear|log|relative]
//
// The last such block, or block N (1 the oldest); the figure axis linear
// (the default), logarithmic, or relative to the fastest entry. The picture
// never replaces RESULTS or any results file, by whatever name (links, hard
// links, "./"): a usage error; it is written as a results file is (mode
// kept, a read-only file refused). On any
// error the message goes to standard error and nothing is written; the
// status is 2 for a usage error (with its hint), 1 for a file that cannot be
// read or written.

struct TChartOptions;

// Runs it with the options of the command line (runs/cli/ProgramOptions.h);
// returns the exit status. Must run before any application object exists:
// it makes its own, on the offscreen platform, named Program (argv[0]).
int RunChartCommand(const TChartOptions &Chart, char *Program);
