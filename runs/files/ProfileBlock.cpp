/*
 * Turns a profile run's measured points into tab-separated lines and reads such lines back as data
 * for a chart. Writing runs from ProfileLines to ProfileLineText; reading runs from
 * LoadProfileBlock to ParseProfileLine, whose result feeds ProfileCurvePoints and ProfileTitle.
 * AsWritten joins the two ways, so a change to the written fields needs the same change in the
 * parser, or AsWritten throws.
 */
#include "runs/files/ProfileBlock.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/Format.h"
#include "harness/lines/ReportLines.h"
#include "runs/files/BenchmarkBlocks.h"
#include "runs/files/ResultsFile.h"
#include "runs/files/ResultsFileNames.h"

namespace {

constexpr const char *PlusMinus = "\u00B1";

// The number of fields is the number of TABs plus one: an empty line gives one empty field, and a
// TAB at the end adds an empty last one. ParseProfileLine tells line shapes apart by this count.
std::vector<std::string> Fields(const std::string &Line) {
  std::vector<std::string> Result;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Tab = Line.find('\t', Start);
    Result.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) return Result;
    Start = Tab + 1;
  }
}

// "0.8" with one decimal, two where one would show 0.0 of a nonzero share.
std::string PercentText(double Percent) {
  // 0.04 becomes "0.04" and 0.8 becomes "0.8"; an exact 0 keeps one decimal, "0.0".
  return Format("%.*f", Percent > 0 && Percent < 0.05 ? 2 : 1, Percent);
}

// "+a/-b%" or, as files of before hold it, "±p%": the interval's reach above
// and below in percent.
bool ReadInterval(const std::string &Text, double &Above, double &Below) {
  if (Text.size() < 3 || Text.back() != '%') return false;
  const std::string Body = Text.substr(0, Text.size() - 1);
  const std::string Sign = PlusMinus;
  // rfind from position 0 is a test for the prefix. The sign takes more than one byte in UTF-8, so
  // its length is asked for, not taken as 1.
  if (Body.rfind(Sign, 0) == 0) {
    if (Body.size() == Sign.size() || !TryStrToFloat(Body.substr(Sign.size()), Above)) return false;
    Below = Above;
    return true;
  }
  const std::size_t Slash = Body.find("/-");
  // Both numbers must have text: a slash at 1 leaves nothing after the plus, one at the end
  // nothing below. In "+0.8/-0.0" the slash is at 4, which gives "0.8" and "0.0".
  if (Body[0] != '+' || Slash == std::string::npos || Slash == 1 || Slash + 2 == Body.size()) return false;
  return TryStrToFloat(Body.substr(1, Slash - 1), Above) && TryStrToFloat(Body.substr(Slash + 2), Below);
}

bool Number(const std::string &Text, int &Value) {
  // At most six digits, so std::stoi cannot overflow; signs, spaces and empty text are refused.
  if (Text.empty() || Text.size() > 6 || Text.find_first_not_of("0123456789") != std::string::npos) return false;
  Value = std::stoi(Text);
  return true;
}

}  // namespace

std::string ProfileFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("Profile", Version, TargetTag);
}

std::vector<std::string> ProfileLines(const TProfileResult &Result) {
  std::vector<std::string> Lines;
  for (const TProfiledEntry &Entry : Result.Entries) {
    // A failed entry gives a single row, whatever the number of points, and its Points are not
    // read.
    if (Entry.Failed) {
      Lines.push_back(FailureRow(Entry.Name, Entry.Digit));
      continue;
    }
    // Entry.Points runs parallel to Result.Points, so a measured entry must hold an estimate for
    // every point of the run.
    for (std::size_t P = 0; P < Result.Points.size(); ++P)
      Lines.push_back(ProfileLineText(Entry.Name, Result.Points[P], Entry.Points[P]));
  }
  return Lines;
}

std::string ProfileLineText(const std::string &Name, const TProfilePoint &Point, const TPointEstimate &At) {
  // A bound on the wrong side of the estimate counts as 0, and a time of 0 skips the division.
  // With Ns 12.5, Upper 12.6 and Lower 12.5 the field reads "+0.8/-0.0%".
  const double Above = At.Ns > 0 ? 100 * std::max(0.0, At.Upper - At.Ns) / At.Ns : 0;
  const double Below = At.Ns > 0 ? 100 * std::max(0.0, At.Ns - At.Lower) / At.Ns : 0;
  return Name + '\t' + std::to_string(Point.Length) + '\t' + LayoutLabel(Point.Layout) + '\t' +
         AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(Point.Alignment)]) + '\t' +
         Format("%.2f", At.Ns) + '\t' + Format("%.1f", At.Cycles) + "\t+" + PercentText(Above) + "/-" +
         PercentText(Below) + "%";
}

TProfileLine AsWritten(const std::string &Name, const TProfilePoint &Point, const TPointEstimate &At) {
  // Going through the text gives the file's own rounding: a time of 12.344 comes back as 12.34. A
  // name holding a TAB or a length of seven digits does not read back and ends in the logic_error.
  const std::optional<TProfileLine> Line = ParseProfileLine(ProfileLineText(Name, Point, At));
  if (!Line) throw std::logic_error("A profile line does not read back: " + ProfileLineText(Name, Point, At));
  return *Line;
}

std::optional<TProfileLine> ParseProfileLine(const std::string &Line) {
  const std::vector<std::string> F = Fields(Line);
  TProfileLine Parsed;
  // The failure row is known by its six fields and the word in the third. Only the name is kept;
  // the digit and the figures behind it are dropped.
  if (F.size() == 6 && F[2] == "Failed" && F[1].size() == 1 && !F[0].empty()) {
    Parsed.Name = F[0];
    Parsed.Failed = true;
    return Parsed;
  }
  if (F.size() != 7 || F[0].empty()) return std::nullopt;
  Parsed.Name = F[0];
  if (!Number(F[1], Parsed.Length) || !LayoutNamed(F[2], Parsed.Layout)) return std::nullopt;
  Parsed.Alignment = AlignmentNamed(F[3]);
  if (Parsed.Alignment < 0) return std::nullopt;
  if (!TryStrToFloat(F[4], Parsed.Ns) || !TryStrToFloat(F[5], Parsed.Cycles) ||
      !ReadInterval(F[6], Parsed.AbovePercent, Parsed.BelowPercent))
    return std::nullopt;
  // Written as a negated "all at least 0" so that a NaN, which fails every comparison, is refused
  // too.
  if (!(Parsed.Ns >= 0 && Parsed.Cycles >= 0 && Parsed.AbovePercent >= 0 && Parsed.BelowPercent >= 0))
    return std::nullopt;
  Parsed.IntervalPercent = std::max(Parsed.AbovePercent, Parsed.BelowPercent);
  return Parsed;
}

TProfileBlock LoadProfileBlock(const std::string &FileName, int Block) {
  RequireResultsFileWithinLimit(FileName);
  std::vector<TResultsBlock> Profiles;
  // Only profile blocks are collected, so Block counts these alone, even where the file holds
  // blocks of other kinds between them.
  for (TResultsBlock &Found : ResultsBlocks(LoadTextLines(FileName)))
    if (Found.Profile) Profiles.push_back(std::move(Found));
  if (Profiles.empty()) throw std::runtime_error("\"" + FileName + "\" holds no profile block");
  if (Block < 0 || Block > static_cast<int>(Profiles.size()))
    throw std::runtime_error("\"" + FileName + "\" holds " + std::to_string(Profiles.size()) + " profile block" +
                             (Profiles.size() == 1 ? "" : "s") + ", not block " + std::to_string(Block));
  // With three profile blocks, 0 picks index 2 (the last) and 1 picks index 0.
  const TResultsBlock &Chosen = Profiles[static_cast<std::size_t>(Block == 0 ? Profiles.size() : Block) - 1];
  TProfileBlock Result{Chosen.Header1, Chosen.Header2, {}};
  // Steps over the header lines, so that an error names the line's number in the file and not its
  // place in the block.
  const int FirstLine = Chosen.FirstLine + (Chosen.Header2.empty() ? 1 : 2);
  for (std::size_t I = 0; I < Chosen.Lines.size(); ++I) {
    // One line of another shape refuses the whole block; the message quotes no more than its first
    // 60 bytes.
    const std::optional<TProfileLine> Parsed = ParseProfileLine(Chosen.Lines[I]);
    if (!Parsed)
      throw std::runtime_error("\"" + FileName + "\" line " + std::to_string(FirstLine + static_cast<int>(I)) +
                               " is no profile line: " + Chosen.Lines[I].substr(0, 60));
    Result.Lines.push_back(*Parsed);
  }
  if (Result.Lines.empty()) throw std::runtime_error("\"" + FileName + "\" holds an empty profile block");
  return Result;
}

bool HoldsProfileBlock(const std::string &FileName) {
  try {
    // The size is checked before loading, since LoadTextLines reads the whole file into memory.
    RequireResultsFileWithinLimit(FileName);
    for (const TResultsBlock &Found : ResultsBlocks(LoadTextLines(FileName)))
      if (Found.Profile) return true;
  } catch (const std::exception &) {
  }
  return false;
}

std::vector<TCurvePoint> ProfileCurvePoints(const TProfileBlock &Block) {
  std::vector<TCurvePoint> Points;
  for (const TProfileLine &Line : Block.Lines)
    if (!Line.Failed)
      Points.push_back({Line.Name, Line.Length, Line.Layout, Line.Alignment, Line.Ns, Line.AbovePercent,
                        Line.BelowPercent});
  return Points;
}

TChartTitle ProfileTitle(const TProfileBlock &Block) {
  // BlockTitle takes a results block, so one is made that carries just the two headers.
  TResultsBlock Headers;
  Headers.Header1 = Block.Header1;
  Headers.Header2 = Block.Header2;
  TChartTitle Title = BlockTitle(Headers, "");
  Title.Kind = ProfileKind;
  return Title;
}
