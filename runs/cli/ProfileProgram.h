#pragma once
// The run of `--profile [--profile-budget SECONDS] [--all-copies]
// [--profile-of CANDIDATE ...] [--json FILE]` without a window: the Profile
// command (runs/commands/ProfileCommand.h) over the built-in candidates and
// the C library's strcmp, its block appended to
// StrComp_<version>_Profile_<target>.txt in the current folder, the summary
// (where each wins, the clock, the thunk's cost) on standard output, one
// progress line per round on standard error when it is a terminal, and with
// --json the profile in Google Benchmark's schema.
//
//   if (Early.Profile.Asked) return RunProfileProgram(Early);
//
// The processor must be identified first (the file's name and header lines
// need it). Returns the exit status: 0 once the block (and the export) is
// written; 2 for a usage error (--profile with another command, or with an
// argument it does not take), before anything runs; 1 when a file cannot be
// written, the block then on standard error.

struct TProgramOptions;

int RunProfileProgram(const TProgramOptions &Options);
