/*
 * Puts the end of a run into one line of text. The validation and benchmark summaries split the
 * block's lines at tabs and pick fields by position, so a change in the order of those fields has
 * to be made here too. The ranking summary reads the result's numbers instead.
 */
#include "runs/progress/RunEndings.h"

#include <cmath>
#include <cstdlib>

#include "base/text/Format.h"
#include "harness/rank/RankingRun.h"
#include "runs/progress/ProgressLine.h"

namespace {

std::vector<std::string> Fields(const std::string &Line) {
  // Starts with one empty part so that back() is valid: n tabs give n + 1 parts, and two tabs in a
  // row leave an empty part that keeps the later positions right.
  std::vector<std::string> Parts(1);
  for (const char C : Line) {
    if (C == '\t')
      Parts.emplace_back();
    else
      Parts.back() += C;
  }
  return Parts;
}

std::string Entries(int Count) { return Format("%d %s", Count, Count == 1 ? "entry" : "entries"); }

// "N entries in m:ss, A passed, B failed; block appended to F" over the lines whose
// Field-th field is one of the two verdicts.
std::string VerdictSummary(const std::string &Kind, const std::vector<std::string> &Block, std::size_t Field,
                           const std::string &Passed, const std::string &Failed, const std::string &PassedWord,
                           const std::string &FailedWord, double Seconds, const std::string &FileName) {
  int Pass = 0, Fail = 0;
  for (const std::string &Line : Block) {
    const std::vector<std::string> Parts = Fields(Line);
    // A line too short for the field, or with another text in it, counts as neither, so the entry
    // count is passes plus failures and not the number of lines.
    if (Parts.size() <= Field) continue;
    if (Parts[Field] == Passed) ++Pass;
    if (Parts[Field] == Failed) ++Fail;
  }
  return Format("%s: %s in %s, %d %s, %d %s; block appended to %s", Kind.c_str(), Entries(Pass + Fail).c_str(),
                DurationText(Seconds).c_str(), Pass, PassedWord.c_str(), Fail, FailedWord.c_str(), FileName.c_str());
}

}  // namespace

std::string StoppedRunAllText(const std::string &Command, int Done, int Count, const std::string &FileName) {
  return Format("%s stopped after %d of %d entries: no block written to %s", Command.c_str(), Done, Count,
                FileName.c_str());
}

std::string StoppedRankingText(int Rounds, const std::string &FileName) {
  return Format("Rank stopped after round %d: no block written to %s", Rounds, FileName.c_str());
}

std::string StoppedProfileText(int Rounds, const std::string &FileName) {
  return Format("Profile stopped after round %d: no block written to %s", Rounds, FileName.c_str());
}

std::string StoppedTestText(const std::string &Command, int Done, int Count) {
  return Format("%s stopped after %d of %d benchmarks; its lines are kept", Command.c_str(), Done, Count);
}

std::string ValidationSummary(const std::vector<std::string> &Block, double Seconds, const std::string &FileName) {
  return VerdictSummary("validation", Block, 2, "Passed", "Failed", "passed", "failed", Seconds, FileName);
}

std::string DeepValidationSummary(const std::vector<std::string> &Block, double Seconds,
                                  const std::string &FileName) {
  return VerdictSummary("deep validation", Block, 2, "Deep Passed", "Deep Failed", "Deep Passed", "Deep Failed", Seconds,
                        FileName);
}

std::string BenchmarkSummary(const std::vector<std::string> &Block, double Seconds, const std::string &FileName,
                             const std::string &First) {
  int Count = 0;
  std::string Fastest;
  long FastestTotal = 0, FirstTotal = 0;
  for (const std::string &Line : Block) {
    const std::vector<std::string> Parts = Fields(Line);
    // Only lines of exactly six fields count as entries; a failed one is counted but can be
    // neither the fastest nor the one compared with.
    if (Parts.size() != 6) continue;
    ++Count;
    if (Parts[2] == "Failed") continue;
    const long Total = std::strtol(Parts[5].c_str(), nullptr, 10);
    if (Parts[0] == First) FirstTotal = Total;
    // On equal totals the earlier line stays the fastest.
    if (Fastest.empty() || Total < FastestTotal) {
      Fastest = Parts[0];
      FastestTotal = Total;
    }
  }
  std::string Text = Format("benchmark: %s in %s; block appended to %s", Entries(Count).c_str(),
                            DurationText(Seconds).c_str(), FileName.c_str());
  if (Fastest.empty()) return Count > 0 ? Text + "; every entry failed" : Text;
  Text += Format("; fastest %s %ld", Fastest.c_str(), FastestTotal);
  // FirstTotal is still 0 when First failed or isn't in the block, and then no comparison is made.
  // Otherwise 3450 against 1000 gives 3.45; the cast keeps the fraction.
  if (FirstTotal > 0 && FastestTotal > 0 && Fastest != First)
    Text += Format(", %.2f times faster than %s", static_cast<double>(FirstTotal) / FastestTotal, First.c_str());
  return Text;
}

std::string RankingSummary(const TRankingResult &Result, const std::string &FileName) {
  std::string Text = Format("ranking: %s in %d rounds (%s); block appended to %s",
                            Entries(static_cast<int>(Result.Entries.size())).c_str(), Result.Rounds,
                            DurationText(Result.Seconds).c_str(), FileName.c_str());
  const TRankedEntry *Fastest = nullptr;
  const TRankedEntry *First = nullptr;
  for (const TRankedEntry &Entry : Result.Entries) {
    // The entry to compare with is known by its index, so its position in the list doesn't matter.
    if (Entry.Index == 0) First = &Entry;
    // A total of zero or less is left out as well, since the fastest total is the divisor below.
    if (!Entry.Failed && Entry.Estimate.Total > 0 && (Fastest == nullptr || Entry.Estimate.Total < Fastest->Estimate.Total))
      Fastest = &Entry;
  }
  if (Fastest == nullptr) return Text + "; every entry failed";
  Text += "; fastest " + Fastest->Name;
  // The negated test is also true for a NaN total, which a plain <= 0 would let through.
  if (First == nullptr || First == Fastest || First->Failed || !(First->Estimate.Total > 0)) return Text;
  // The ratio's error from the two intervals' half widths, as hyperfine gives it.
  const TRankEstimate &A = First->Estimate, &B = Fastest->Estimate;
  const double Ratio = A.Total / B.Total;
  // Each half width is taken relative to its total, and the two are combined as independent
  // errors: totals 300 (297 to 303) and 100 (99 to 101) give 0.01 each, so the error is 3 times
  // 0.0141 and the text reads 3.00 ± 0.04.
  const double RelA = (A.Upper - A.Lower) / 2 / A.Total, RelB = (B.Upper - B.Lower) / 2 / B.Total;
  const double Error = Ratio * std::sqrt(RelA * RelA + RelB * RelB);
  return Text + Format(" ran %.2f ± %.2f times faster than %s", Ratio, Error, First->Name.c_str());
}
