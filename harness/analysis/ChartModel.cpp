#include "harness/analysis/ChartModel.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

std::vector<std::string> SplitFields(const std::string &Line) {
  std::vector<std::string> Fields;
  size_t Start = 0;
  for (;;) {
    const size_t Tab = Line.find('\t', Start);
    Fields.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) return Fields;
    Start = Tab + 1;
  }
}

// A figure as the benchmark writes it: decimal digits only, within 32 bits.
std::optional<unsigned> ParseFigure(const std::string &Text) {
  if (Text.empty() || Text.size() > 10) return std::nullopt;
  std::uint64_t Value = 0;
  for (const char C : Text) {
    if (C < '0' || C > '9') return std::nullopt;
    Value = Value * 10 + static_cast<unsigned>(C - '0');
  }
  if (Value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<unsigned>(Value);
}

// The name and digit every result line starts with: a name without blanks
// of at most LongestEntryName characters and a single-character digit.
bool HasNameAndDigit(const std::vector<std::string> &Fields) {
  if (Fields.size() < 2 || Fields[0].empty() || Fields[0].size() > LongestEntryName || Fields[1].size() != 1)
    return false;
  return Fields[0].find_first_of(" \r\n") == std::string::npos;
}

// The copy letter of an entry name ending in "_a".."_d", else 0.
char CopyLetterOf(const std::string &Entry) {
  const size_t N = Entry.size();
  if (N < 3 || Entry[N - 2] != '_') return 0;
  const char Letter = Entry[N - 1];
  return Letter >= 'a' && Letter <= 'd' ? Letter : 0;
}

std::string CandidateOf(const std::string &Entry) {
  return CopyLetterOf(Entry) != 0 ? Entry.substr(0, Entry.size() - 2) : Entry;
}

// Merges one more line of an entry into its copy: the fastest line gives
// the bar, the slowest the whisker; any failure row marks the copy failed.
void AddLine(TChartCopy &Copy, const TBenchmarkLine &Line) {
  if (Line.Failed) {
    Copy.Failed = true;
    return;
  }
  if (Copy.Lines == 0 || Line.Total < Copy.Total) {
    Copy.Digit = Line.Digit;
    std::copy(std::begin(Line.Figures), std::end(Line.Figures), std::begin(Copy.Figures));
    Copy.Total = Line.Total;
  }
  Copy.SlowestTotal = Copy.Lines == 0 ? Line.Total : std::max(Copy.SlowestTotal, Line.Total);
  ++Copy.Lines;
}

}  // namespace

std::optional<TBenchmarkLine> ParseBenchmarkLine(const std::string &Line) {
  const std::vector<std::string> Fields = SplitFields(Line);
  if (Fields.size() != 6 || !HasNameAndDigit(Fields)) return std::nullopt;
  TBenchmarkLine Result;
  Result.Entry = Fields[0];
  Result.Digit = Fields[1];
  if (Fields[2] == "Failed") {
    if (Fields[3] != "9999" || Fields[4] != "9999" || Fields[5] != "9999") return std::nullopt;
    Result.Failed = true;
    return Result;
  }
  for (int I = 0; I < 3; ++I) {
    const std::optional<unsigned> Figure = ParseFigure(Fields[2 + I]);
    if (!Figure) return std::nullopt;
    Result.Figures[I] = *Figure;
  }
  const std::optional<unsigned> Total = ParseFigure(Fields[5]);
  // The sum in full: a total that wrapped around 32 bits is no result.
  const std::uint64_t Sum = std::uint64_t(Result.Figures[0]) + Result.Figures[1] + Result.Figures[2];
  if (!Total || *Total != Sum) return std::nullopt;
  Result.Total = *Total;
  return Result;
}

bool IsOtherReportLine(const std::string &Line) {
  const std::vector<std::string> Fields = SplitFields(Line);
  if (!HasNameAndDigit(Fields)) return false;
  if (Fields.size() == 2) return true;
  return Fields.size() == 3 && (Fields[2] == "Passed" || Fields[2] == "Failed");
}

std::optional<unsigned> TChartGroup::Fastest() const {
  std::optional<unsigned> Best;
  for (const TChartCopy &Copy : Copies)
    if (!Copy.Failed && (!Best || Copy.Total < *Best)) Best = Copy.Total;
  return Best;
}

int TChartModel::Entries() const {
  int Count = 0;
  for (const TChartGroup &Group : Groups) Count += static_cast<int>(Group.Copies.size());
  return Count;
}

TChartModel BuildChartModel(const std::vector<std::string> &Lines, const TChartTitle &Title) {
  TChartModel Model;
  Model.Title = Title;
  // Groups in the order their first line appears; copies by entry name.
  std::map<std::string, size_t> GroupIndex;
  std::vector<std::map<std::string, TChartCopy>> Copies;
  for (const std::string &Text : Lines) {
    const std::optional<TBenchmarkLine> Line = ParseBenchmarkLine(Text);
    if (!Line) continue;
    const std::string Candidate = CandidateOf(Line->Entry);
    auto Found = GroupIndex.find(Candidate);
    if (Found == GroupIndex.end()) {
      Found = GroupIndex.emplace(Candidate, Model.Groups.size()).first;
      Model.Groups.push_back({Candidate, {}});
      Copies.emplace_back();
    }
    TChartCopy &Copy = Copies[Found->second][Line->Entry];
    if (Copy.Entry.empty()) {
      Copy.Entry = Line->Entry;
      Copy.Letter = CopyLetterOf(Line->Entry);
      Copy.Digit = Line->Digit;
    }
    AddLine(Copy, *Line);
  }
  for (size_t I = 0; I < Model.Groups.size(); ++I) {
    for (auto &Named : Copies[I]) {
      TChartCopy &Copy = Named.second;
      if (Copy.Failed) {
        std::fill(std::begin(Copy.Figures), std::end(Copy.Figures), 0u);
        Copy.Total = Copy.SlowestTotal = 0;
      } else {
        Model.LargestTotal = std::max(Model.LargestTotal, Copy.SlowestTotal);
      }
      Model.Groups[I].Copies.push_back(Copy);
    }
  }
  std::stable_sort(Model.Groups.begin(), Model.Groups.end(), [](const TChartGroup &A, const TChartGroup &B) {
    const std::optional<unsigned> FastA = A.Fastest(), FastB = B.Fastest();
    if (!FastB) return FastA.has_value();
    return FastA && *FastA < *FastB;
  });
  return Model;
}

std::string ChartHeading(const TChartTitle &Title) {
  std::string Heading = "StrComp benchmark";
  if (!Title.Target.empty()) Heading += ", " + Title.Target;
  if (!Title.Stamp.empty()) Heading += ", " + Title.Stamp;
  return Heading;
}

std::string CopyLabel(const TChartCopy &Copy) {
  if (Copy.Letter == 0) return Copy.Entry;
  return std::string(1, Copy.Letter) + "  " + Copy.Digit;
}
