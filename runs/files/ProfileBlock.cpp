#include "runs/files/ProfileBlock.h"

#include <stdexcept>

#include "base/text/Format.h"
#include "harness/lines/ReportLines.h"
#include "runs/files/BenchmarkBlocks.h"
#include "runs/files/ResultsFile.h"
#include "runs/files/ResultsFileNames.h"

namespace {

constexpr const char *PlusMinus = "\u00B1";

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

bool Number(const std::string &Text, int &Value) {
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
    if (Entry.Failed) {
      Lines.push_back(FailureRow(Entry.Name, Entry.Digit));
      continue;
    }
    for (std::size_t P = 0; P < Result.Points.size(); ++P) {
      const TProfilePoint &Point = Result.Points[P];
      const TPointEstimate &At = Entry.Points[P];
      Lines.push_back(Entry.Name + '\t' + std::to_string(Point.Length) + '\t' + LayoutLabel(Point.Layout) + '\t' +
                      AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(Point.Alignment)]) + '\t' +
                      Format("%.2f", At.Ns) + '\t' + Format("%.1f", At.Cycles) + '\t' + PlusMinus +
                      Format("%.1f", At.IntervalPercent()) + "%");
    }
  }
  return Lines;
}

std::optional<TProfileLine> ParseProfileLine(const std::string &Line) {
  const std::vector<std::string> F = Fields(Line);
  TProfileLine Parsed;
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
  const std::string Interval = F[6];
  const std::string Sign = PlusMinus;
  if (Interval.rfind(Sign, 0) != 0 || Interval.size() < Sign.size() + 2 || Interval.back() != '%') return std::nullopt;
  if (!TryStrToFloat(F[4], Parsed.Ns) || !TryStrToFloat(F[5], Parsed.Cycles) ||
      !TryStrToFloat(Interval.substr(Sign.size(), Interval.size() - Sign.size() - 1), Parsed.IntervalPercent))
    return std::nullopt;
  if (!(Parsed.Ns >= 0 && Parsed.Cycles >= 0 && Parsed.IntervalPercent >= 0)) return std::nullopt;
  return Parsed;
}

TProfileBlock LoadProfileBlock(const std::string &FileName, int Block) {
  RequireResultsFileWithinLimit(FileName);
  std::vector<TResultsBlock> Profiles;
  for (TResultsBlock &Found : ResultsBlocks(LoadTextLines(FileName)))
    if (Found.Profile) Profiles.push_back(std::move(Found));
  if (Profiles.empty()) throw std::runtime_error("\"" + FileName + "\" holds no profile block");
  if (Block < 0 || Block > static_cast<int>(Profiles.size()))
    throw std::runtime_error("\"" + FileName + "\" holds " + std::to_string(Profiles.size()) + " profile block" +
                             (Profiles.size() == 1 ? "" : "s") + ", not block " + std::to_string(Block));
  const TResultsBlock &Chosen = Profiles[static_cast<std::size_t>(Block == 0 ? Profiles.size() : Block) - 1];
  TProfileBlock Result{Chosen.Header1, Chosen.Header2, {}};
  const int FirstLine = Chosen.FirstLine + (Chosen.Header2.empty() ? 1 : 2);
  for (std::size_t I = 0; I < Chosen.Lines.size(); ++I) {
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
      Points.push_back({Line.Name, Line.Length, Line.Layout, Line.Alignment, Line.Ns, Line.IntervalPercent});
  return Points;
}

TChartTitle ProfileTitle(const TProfileBlock &Block) {
  TResultsBlock Headers;
  Headers.Header1 = Block.Header1;
  Headers.Header2 = Block.Header2;
  TChartTitle Title = BlockTitle(Headers, "");
  Title.Kind = ProfileKind;
  return Title;
}
