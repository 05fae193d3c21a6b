/*
 * Keeps a round-based run's text in the channel for the lifetime of one object, which then brings
 * back the text of the run around it, if there was one.
 */
#include "runs/progress/RankProgress.h"

#include <algorithm>

#include "base/text/Format.h"
#include "harness/context/RunProgress.h"
#include "runs/progress/ProgressLine.h"

std::string RankProgressText(int Round, double Seconds, double WidestPercent, const std::string &WidestEntry,
                             double BudgetSeconds, const char *What) {
  std::string Text = Format("%s round %d", What, Round);
  // A negative percentage means there is no interval to name, and this part is left out.
  if (WidestPercent >= 0) Text += Format(", widest interval \xB1%.1f %% (%s)", WidestPercent, WidestEntry.c_str());
  return Text + " (" + DurationText(Seconds) + " elapsed, at most " +
         DurationText(std::max(0.0, BudgetSeconds - Seconds)) + " left)";
}

// Only the pointer to Word is kept, so the characters must outlive this object, as a literal does.
TRankProgressText::TRankProgressText(TRunProgress &Progress, double BudgetSeconds, const char *Word)
    : Channel(Progress), Budget(BudgetSeconds), What(Word) {
  if (Channel.Depth() > 0) Outer = Channel.Text();
  Channel.EnterRun();
  Channel.Show(Format("%s round 0", What));
}

TRankProgressText::~TRankProgressText() {
  Channel.LeaveRun();
  Channel.Show(Outer);
}

void TRankProgressText::Round(int Number, double Seconds, double WidestPercent, const std::string &WidestEntry) const {
  Channel.Show(RankProgressText(Number, Seconds, WidestPercent, WidestEntry, Budget, What));
}
