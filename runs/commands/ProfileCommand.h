#pragma once
// The Profile command, as --profile and the toolbar's Profile button run
// it: the profile run (harness/profile/ProfileRun.h) over built-in
// candidates and the C library's strcmp (the yardstick,
// candidates/yardstick/Yardstick.h), its block appended to the profile file
// StrComp_<version>_Profile_<target>.txt with the guarantees of the other
// results files, and the summary a user reads: where each wins, the clock,
// the thunk's cost.
//
//   const std::vector<TCandidateEntry> Entries = ProfileEntryList({}, true);
//   const TProfileResult Result = ProfileIntoFile(FileName, Entries, Settings, Progress);
//   for (const std::string &Line : ProfileSummaryLines(Result)) ...
//
// Raises EResultsFileError (carrying the whole block) when the file cannot
// be written; the file is then unchanged.

#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/profile/ProfileRun.h"
#include "harness/profile/WhereEachWins.h"

// The default budget of --profile, in seconds.
constexpr double DefaultProfileBudget = 180;

// The built-in entries of the named candidates ("StrComp_Vol_IA32_8"; none
// named: all sixteen), copies a..d of each in list order, then, with
// Yardstick, the C library's strcmp. Raises std::invalid_argument for a
// name that is no built-in candidate.
std::vector<TCandidateEntry> ProfileEntryList(const std::vector<std::string> &Candidates, bool Yardstick);

// The settings of a profile from its options: the budget in seconds, all
// four copies or the best of each, and the thunk measured when the
// yardstick is among the entries.
TProfileSettings ProfileSettingsFor(double BudgetSeconds, bool AllCopies, const std::vector<TCandidateEntry> &Entries);

TProfileResult ProfileIntoFile(const std::string &FileName, const std::vector<TCandidateEntry> &Entries,
                               const TProfileSettings &Settings, const TProfileProgress &Progress = nullptr);

// The costs of every measured entry (by its label) at each length of one
// layout and alignment, for WhereEachWins: the figures and intervals as the
// profile file's lines hold them (AsWritten).
std::vector<TLengthCosts> ProfileCostsByLength(const TProfileResult &Result, TProfileLayout Layout, int Alignment);

// The summary: a title line, one line per layout and alignment with where
// each wins ("differ 0:1   0–7: A; 8–4096: B"), the failed entries, the
// clock and the thunk's cost.
std::vector<std::string> ProfileSummaryLines(const TProfileResult &Result);

// "libc_strcmp is the C library's strcmp through a thunk of the candidates'
// contract, which adds 1.20 ns (3.1 cycles) to each of its calls; the
// loop's own cost is 2.10 ns per call." Empty when the thunk was not timed.
std::string ThunkSentence(const TProfileResult &Result);

// "Times at the nominal clock of 2596 MHz; the processor ran at 3612 MHz."
std::string ProfileClockSentence(const TProfileResult &Result);

// "profile round 12: 14 s of 60"
std::string ProfileProgressLine(int Round, double Seconds, double Budget);
