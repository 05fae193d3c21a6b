/*
 * Chooses the entries to profile, runs the profile into a results file and words its outcome.
 * ProfileEntryList and ProfileSettingsFor prepare the input of ProfileIntoFile, and its result
 * then feeds the summary. ProfileSummaryLines gathers the costs by length for each layout and
 * alignment and adds the failures and the sentences on clock and thunk. Those sentences are empty
 * when there is nothing to tell, and the summary then leaves them out.
 */
#include "runs/commands/ProfileCommand.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/Format.h"
#include "candidates/yardstick/Yardstick.h"
#include "runs/commands/RunAll.h"
#include "runs/files/ProfileBlock.h"

// The result follows the table's order, not that of Candidates, and a name given twice adds
// nothing. An empty list selects every built-in candidate.
std::vector<TCandidateEntry> ProfileEntryList(const std::vector<std::string> &Candidates, bool Yardstick) {
  std::vector<TCandidateEntry> Entries;
  for (int C = 0; C < CandidateCount; ++C) {
    // The copies of a candidate lie side by side in the table, so its first row is enough to name
    // it. With four copies, candidate 2 would hold rows 8 to 11.
    const std::string Name = CandidateOfEntry(CandidateTable[C * CopiesPerCandidate].Name);
    if (!Candidates.empty() && std::find(Candidates.begin(), Candidates.end(), Name) == Candidates.end()) continue;
    for (int K = 0; K < CopiesPerCandidate; ++K) Entries.push_back(CandidateTable[C * CopiesPerCandidate + K]);
  }
  // A name that matched no row is refused instead of silently profiling less. The yardstick is
  // appended only afterwards, so its presence cannot satisfy this test.
  for (const std::string &Name : Candidates)
    if (std::none_of(Entries.begin(), Entries.end(),
                     [&](const TCandidateEntry &Entry) { return CandidateOfEntry(Entry.Name) == Name; }))
      throw std::invalid_argument(Name + " is no built-in candidate");
  if (Yardstick) Entries.push_back(YardstickEntry());
  return Entries;
}

// Entries must be the final list, yardstick included, because it decides whether the thunk is
// measured. The budget is copied as given, 0 included.
TProfileSettings ProfileSettingsFor(double BudgetSeconds, bool AllCopies, const std::vector<TCandidateEntry> &Entries) {
  TProfileSettings Settings;
  Settings.BudgetSeconds = BudgetSeconds;
  Settings.BestCopyOnly = !AllCopies;
  // Looks at the routine's address, not the entry's name.
  Settings.MeasureThunk = std::any_of(Entries.begin(), Entries.end(),
                                      [](const TCandidateEntry &Entry) { return Entry.Routine == LibraryStrcmpThunk; });
  return Settings;
}

TProfileResult ProfileIntoFile(const std::string &FileName, const std::vector<TCandidateEntry> &Entries,
                               const TProfileSettings &Settings, const TProfileProgress &Progress) {
  TProfileResult Result = ProfileEntries(Entries, Settings, Progress);
  // Reached only after the whole profile has returned, so a run that throws leaves no partial
  // block in the file.
  AppendResultsBlock(FileName, ProfileKind, ProfileLines(Result));
  return Result;
}

// P indexes the points of the result and those of each entry alike, so both must be in the same
// order. Alignment is an index into ProfileAlignments, not an offset in bytes.
std::vector<TLengthCosts> ProfileCostsByLength(const TProfileResult &Result, TProfileLayout Layout, int Alignment) {
  std::vector<TLengthCosts> ByLength;
  for (std::size_t P = 0; P < Result.Points.size(); ++P) {
    const TProfilePoint &Point = Result.Points[P];
    if (Point.Layout != Layout || Point.Alignment != Alignment) continue;
    TLengthCosts At;
    At.Length = Point.Length;
    // The figures as the profile file holds them, so that its chart finds
    // the same table.
    for (const TProfiledEntry &Entry : Result.Entries)
      if (!Entry.Failed) {
        // The percentages become absolute bounds: 10 ns with 2 below and 3 above gives 9.8 to 10.3
        // ns.
        const TProfileLine Written = AsWritten(Entry.Label, Point, Entry.Points[P]);
        At.Costs.push_back({Entry.Label, Written.Ns, Written.Ns * (1 - Written.BelowPercent / 100),
                            Written.Ns * (1 + Written.AbovePercent / 100)});
      }
    // A point at which every entry failed still adds its length, with no costs.
    ByLength.push_back(std::move(At));
  }
  // Sorted by length because the points may come in another order; equal lengths keep the order of
  // the points.
  std::stable_sort(ByLength.begin(), ByLength.end(),
                   [](const TLengthCosts &A, const TLengthCosts &B) { return A.Length < B.Length; });
  return ByLength;
}

std::vector<std::string> ProfileSummaryLines(const TProfileResult &Result) {
  std::vector<std::string> Lines;
  Lines.push_back(Format("Where each wins (cost per call, within the 95 %% intervals; %d rounds in %.0f s):",
                         Result.Rounds, Result.Seconds));
  for (const TProfileLayout Layout : {TProfileLayout::Differ, TProfileLayout::Equal})
    for (int A = 0; A < static_cast<int>(ProfileAlignments().size()); ++A) {
      const std::vector<TLengthCosts> ByLength = ProfileCostsByLength(Result, Layout, A);
      // A layout and alignment without measured points gets no line.
      if (ByLength.empty()) continue;
      std::string Head = Format("  %-6s %-5s  ", LayoutLabel(Layout),
                                AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(A)]).c_str());
      Lines.push_back(Head + WinRangesText(WhereEachWins(ByLength)));
    }
  // Failed entries are absent from the costs above, so this is where the summary accounts for
  // them.
  for (const TProfiledEntry &Entry : Result.Entries)
    if (Entry.Failed) Lines.push_back("  " + Entry.Name + " failed: " + Entry.Failure);
  const std::string Clock = ProfileClockSentence(Result);
  if (!Clock.empty()) Lines.push_back(Clock);
  const std::string Thunk = ThunkSentence(Result);
  if (!Thunk.empty()) Lines.push_back(Thunk);
  return Lines;
}

// ThunkNs, ThunkCycles and FloorNs are read only when the thunk was measured; otherwise the empty
// text tells the caller to print no sentence.
std::string ThunkSentence(const TProfileResult &Result) {
  if (!Result.ThunkMeasured) return "";
  return Format("%s is the C library's strcmp through a thunk of the candidates' contract, which adds %.2f ns "
                "(%.1f cycles) to each of its calls; the loop's own cost is %.2f ns per call.",
                YardstickName, Result.ThunkNs, Result.ThunkCycles, Result.FloorNs);
}

std::string ProfileClockSentence(const TProfileResult &Result) {
  // A clock of 0 or less counts as unknown. Dividing by 1e6 turns hertz into megahertz: 3.2e9
  // prints as 3200.
  if (Result.NominalClockHz <= 0) return "";
  return Format("Times at the nominal clock of %.0f MHz; the processor ran at %.0f MHz.", Result.NominalClockHz / 1e6,
                Result.RunClockHz / 1e6);
}

std::string ProfileProgressLine(int Round, double Seconds, double Budget) {
  // Adding 0.5 before the cast rounds to the nearest second instead of cutting off: 14.6 s of a 60
  // s budget reads "15 s of 60".
  return Format("profile round %d: %d s of %d", Round, static_cast<int>(Seconds + 0.5), static_cast<int>(Budget + 0.5));
}
