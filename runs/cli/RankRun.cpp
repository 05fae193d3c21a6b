/*
 * Prepares a ranking's settings from the options and puts its progress and its result into text.
 * CheckRankSeconds guards the option's text, RankSettingsFor turns the converted number into a
 * budget, and the two text functions only format what the ranking hands them. The table depends on
 * the order RankingOrder returns, with failed entries last.
 */
#include "runs/cli/RankRun.h"

#include <algorithm>

#include "base/text/Format.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/RankOption.h"
#include "runs/cli/UsageError.h"
#include "runs/files/RankingBlock.h"

void CheckRankSeconds(const std::string &Option, const std::string &Value) {
  // The length is limited before std::stoi runs, so the conversion cannot overflow. "3600" passes,
  // "3601" fails the range test below, and "00001" fails here for its five digits.
  const bool Digits = !Value.empty() && Value.size() <= 4 && Value.find_first_not_of("0123456789") == std::string::npos;
  if (!Digits || std::stoi(Value) < 1 || std::stoi(Value) > MaxRankSeconds)
    throw EUsageError(Option + " needs a number of seconds from 1 to " + std::to_string(MaxRankSeconds) + ", not \"" +
                          Value + "\"",
                      Option);
}

TRankSettings RankSettingsFor(const TProgramOptions &Options) {
  TRankSettings Settings;
  // 0 stands for an option not given and leaves the default budget in place.
  if (Options.RankSeconds > 0) Settings.BudgetSeconds = Options.RankSeconds;
  Settings.WithYardstick = Options.RankWithStrcmp;
  return Settings;
}

std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry) {
  std::string Line = Format("ranking round %d: %d s", Round, static_cast<int>(Seconds + 0.5));
  if (Widest >= 0 && !Entry.empty()) Line += ", widest interval \u00B1" + Format("%.1f", Widest) + "% (" + Entry + ")";
  return Line;
}

namespace {

// Text padded with blanks to Width characters (UTF-8 sequences count once).
std::string Padded(const std::string &Text, size_t Width, bool Right = false) {
  size_t Shown = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted. "±" is two bytes but one
  // character, so a width of 8 adds seven blanks.
  for (const unsigned char C : Text) Shown += (C & 0xC0) != 0x80;
  const std::string Blanks(Width > Shown ? Width - Shown : 0, ' ');
  return Right ? Blanks + Text : Text + Blanks;
}

}  // namespace

std::string RankSummaryTable(const TRankingResult &Result) {
  const std::vector<const TRankedEntry *> Order = RankingOrder(Result.Entries);
  size_t NameWidth = 5;
  for (const TRankedEntry *Entry : Order) NameWidth = std::max(NameWidth, Entry->Name.size());
  // If the first entry in order failed, then all did, and there is no total to compare with.
  const TRankedEntry *Fastest = !Order.empty() && !Order.front()->Failed ? Order.front() : nullptr;
  std::string Table = Padded("Place", 7) + Padded("Entry", NameWidth + 2) + Padded("Total", 8, true) + "  " +
                      Padded("\u00B1", 8) + Padded("\u00D7 fastest", 10, true) + "\n";
  for (const TRankedEntry *Entry : Order) {
    if (Entry->Failed) {
      Table += Padded("-", 7) + Padded(Entry->Name, NameWidth + 2) + "  Failed\n";
      continue;
    }
    // A missing or zero fastest total gives the ratio 1 instead of a division by zero. Otherwise
    // 149.6 against a fastest 74.8 shows as 2.00.
    const double Ratio = Fastest != nullptr && Fastest->Estimate.Total > 0 ? Entry->Estimate.Total / Fastest->Estimate.Total : 1;
    Table += Padded(PlaceText(Entry->Place), 7) + Padded(Entry->Name, NameWidth + 2) +
             Padded(RankingTotalText(*Entry), 8, true) + "  " + Padded(RankingIntervalText(*Entry), 8) +
             Padded(Format("%.2f", Ratio), 10, true) + (Entry->Place.Tied() ? "   tied" : "") + "\n";
  }
  const std::string First = FirstPlaceText(Result.Entries);
  if (!First.empty()) Table += First + "\n";
  return Table;
}
