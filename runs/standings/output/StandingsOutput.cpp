/*
 * Renders one computed TStandings value in three forms, changing nothing in it and sharing no
 * state between calls. StandingsText, StandingsJson and StandingsHtml each go through the targets,
 * the blended choice and the profiles, though in different orders. The small helpers above them
 * settle wording, padding, escaping and rounding, so that the text and the page say the same about
 * a row. Ratios, places and the sorting of rows are taken as the rules computed them.
 */
#include "runs/standings/output/StandingsOutput.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/text/Format.h"

namespace {

// A number with a point as decimal separator, whatever the locale (JSON and
// HTML are read by programs).
std::string Fixed(double Value, int Decimals) {
  char Text[64];
  std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
  std::string Result = Text;
  // snprintf writes the separator of the current C locale, which may be longer than one byte, so
  // the whole string is searched for and replaced: "1,250" becomes "1.250".
  const char *Point = std::localeconv()->decimal_point;
  if (Point != nullptr && std::string(Point) != ".") {
    const size_t At = Result.find(Point);
    if (At != std::string::npos) Result.replace(At, std::string(Point).size(), ".");
  }
  return Result;
}

// Rounds to a number rather than to text, for JSON values: 1.23456 with 4 decimals is scaled to
// 12345.6, rounded to 12346 and divided back to 1.2346. Halves go away from zero.
double Rounded(double Value, int Decimals) {
  const double Scale = std::pow(10.0, Decimals);
  return std::round(Value * Scale) / Scale;
}

// Pads to Width characters (UTF-8 continuation bytes take no column).
std::string Padded(std::string Text, size_t Width) {
  size_t Columns = 0;
  // Continuation bytes have the bit form 10xxxxxx, which the mask 0xC0 picks out. "±1.5%" is six
  // bytes but five columns, so a width of 10 adds five spaces. Text already as wide as Width or
  // wider is returned unchanged, never cut.
  for (const char C : Text) Columns += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  if (Columns < Width) Text.append(Width - Columns, ' ');
  return Text;
}

// Works for element text and for attributes in double quotes; a single quote passes through
// unchanged, so an attribute written with single quotes would need more. Each character is looked
// at once, so the & of an entity just added is not escaped again.
std::string Escaped(const std::string &Text) {
  std::string Result;
  for (const char C : Text) {
    switch (C) {
      case '&': Result += "&amp;"; break;
      case '<': Result += "&lt;"; break;
      case '>': Result += "&gt;"; break;
      case '"': Result += "&quot;"; break;
      default: Result += C;
    }
  }
  return Result;
}

// BestCopy is 0 when the entry's name ends in no copy letter or nothing was measured; a string
// made from that 0 would carry a NUL character into the output.
std::string CopyText(const TCandidateStanding &Row) { return Row.BestCopy ? std::string(1, Row.BestCopy) : "-"; }

// A row without a measurement says so even if it also failed validation, because that test comes
// first. A marked row with both kinds in FailedIn reads "* failed deep validation and validation".
std::string MarkText(const TCandidateStanding &Row) {
  if (!Row.Measured) return "failed in every run";
  if (!Row.Marked) return "";
  std::string Text = "* failed ";
  for (size_t I = 0; I < Row.FailedIn.size(); ++I) Text += (I ? " and " : "") + Row.FailedIn[I];
  return Text;
}

std::string ProfileRunsText(const TTargetProfile &P) {
  return Format("%d profile run%s on %d machine%s", P.Runs, P.Runs == 1 ? "" : "s", P.Machines,
                P.Machines == 1 ? "" : "s");
}

std::string RunsText(const TTargetStandings &T) {
  return Format("%d %s run%s on %d machine%s", T.Runs, T.Kind.c_str(), T.Runs == 1 ? "" : "s", T.Machines,
                T.Machines == 1 ? "" : "s");
}

}  // namespace

// The range is in places among the target's candidates: first 2 and last 4 give "2-4", while equal
// ends give the single number. An unmeasured row has no place, hence the dash.
std::string PlaceText(const TCandidateStanding &Row) {
  if (!Row.Measured) return "-";
  if (Row.PlaceFirst == Row.PlaceLast) return std::to_string(Row.PlaceFirst);
  return std::to_string(Row.PlaceFirst) + "-" + std::to_string(Row.PlaceLast);
}

std::string HeatColour(double Ratio) {
  // 0 at ratio 1, 1 at ratio 1.5 and beyond, on a logarithmic scale.
  const double T = std::clamp(std::log(std::max(Ratio, 1.0)) / std::log(1.5), 0.0, 1.0);
  // The two halves meet at T = 0.5 in (255, 200, 45), so the scale has no jump. Ratio 1 gives
  // #3cb44b and ratio 1.5 or more gives #ff142d. Ratio 1.2 has T = 0.45 and gives (235, 198, 48),
  // which is #ebc630.
  const int Red = static_cast<int>(std::lround(T < 0.5 ? 60 + 390 * T : 255));
  const int Green = static_cast<int>(std::lround(T < 0.5 ? 180 + 40 * T : 200 - 300 * (T - 0.5) * 1.2));
  const int Blue = static_cast<int>(std::lround(T < 0.5 ? 75 - 60 * T : 45));
  // Eight bytes hold the #, six digits and the ending NUL exactly; the clamps keep each part to
  // two digits, without which the text would be cut short.
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02x%02x%02x", std::clamp(Red, 0, 255), std::clamp(Green, 0, 255),
                std::clamp(Blue, 0, 255));
  return Text;
}

std::string StandingsText(const TStandings &Standings) {
  std::string Out;
  if (Standings.Targets.empty() && Standings.Profiles.empty())
    return "The store holds no ranking, Benchmark All or profile run.\n";
  for (const TTargetStandings &T : Standings.Targets) {
    Out += "Standings of " + T.Target + " (" + RunsText(T) + ")\n";
    Out += "place  candidate               copy  ratio   interval  machines  runs\n";
    for (const TCandidateStanding &R : T.Rows) {
      // The widths 7, 24, 6, 8, 10 and 10 are those of the heading line above; change both
      // together or the columns drift apart.
      std::string Line = Padded(PlaceText(R), 7) + Padded(R.Candidate, 24) + Padded(CopyText(R), 6);
      if (R.Measured)
        Line += Padded(Format("%.3f", R.Ratio), 8) + Padded(Format("\xC2\xB1%.1f%%", R.IntervalPercent), 10);
      else
        Line += Padded("-", 8) + Padded("-", 10);
      // A row without a mark ends in the padding of its runs column, so trailing spaces are
      // stripped before the line is added.
      Line += Padded(std::to_string(R.Machines), 10) + Padded(std::to_string(R.Runs), 6) + MarkText(R);
      while (!Line.empty() && Line.back() == ' ') Line.pop_back();
      Out += Line + "\n";
    }
    Out += "\n";
  }
  for (const TTargetProfile &P : Standings.Profiles) {
    Out += "Where each wins on " + P.Target + " (" + ProfileRunsText(P) +
           "; cost per call to the fastest at each length, within the intervals)\n";
    for (const TProfilePanelWins &Panel : P.Panels)
      Out += "  " + Padded(PanelName(Panel), 13) + WinRangesText(Panel.Ranges) + "\n";
    for (const std::string &Left : P.LeftOut) Out += "  left out: " + Left + "\n";
    Out += "\n";
  }
  // With profiles alone there is nothing to blend, and the message about no qualifying candidate
  // would mislead.
  if (Standings.Targets.empty()) return Out;
  if (Standings.Blended.empty()) {
    Out += "Blended choice: no candidate has a figure on every target without failing on one.\n";
  } else {
    // Blended arrives sorted with the lowest score first, so the front is the choice.
    const TBlendedChoice &Best = Standings.Blended.front();
    Out += Format("Blended choice over %d target%s: %s (geometric mean of its ratios %.3f, worst %.3f on %s)\n",
                  static_cast<int>(Standings.Targets.size()), Standings.Targets.size() == 1 ? "" : "s",
                  Best.Candidate.c_str(), Best.Score, Best.WorstRatio, Best.WorstTarget.c_str());
    // Names at most four runners-up, at indexes 1 to 4.
    for (size_t I = 1; I < Standings.Blended.size() && I < 5; ++I)
      Out += Format("  then %s (%.3f, worst %.3f on %s)\n", Standings.Blended[I].Candidate.c_str(),
                    Standings.Blended[I].Score, Standings.Blended[I].WorstRatio,
                    Standings.Blended[I].WorstTarget.c_str());
  }
  return Out;
}

std::string StandingsJson(const TStandings &Standings) {
  using nlohmann::ordered_json;
  // ordered_json keeps keys in the order they are inserted, so the order of the assignments below
  // is the order in the output.
  ordered_json Root;
  // Each list is set to an empty array before it is filled, so a list without members is written
  // as [] and its key is still there for a reader.
  Root["targets"] = ordered_json::array();
  for (const TTargetStandings &T : Standings.Targets) {
    ordered_json Target;
    Target["target"] = T.Target;
    Target["kind"] = T.Kind;
    Target["machines"] = T.Machines;
    Target["runs"] = T.Runs;
    Target["candidates"] = ordered_json::array();
    for (const TCandidateStanding &R : T.Rows) {
      ordered_json Row;
      Row["candidate"] = R.Candidate;
      Row["measured"] = R.Measured;
      // The figures of an unmeasured candidate are left out altogether, since their defaults would
      // look like real values; a reader should test "measured" before asking for "ratio".
      if (R.Measured) {
        Row["place_first"] = R.PlaceFirst;
        Row["place_last"] = R.PlaceLast;
        Row["best_copy"] = CopyText(R);
        Row["ratio"] = Rounded(R.Ratio, 4);
        Row["low"] = Rounded(R.Low, 4);
        Row["high"] = Rounded(R.High, 4);
        Row["interval_percent"] = Rounded(R.IntervalPercent, 2);
      }
      Row["machines"] = R.Machines;
      Row["runs"] = R.Runs;
      Row["failed"] = R.FailedIn;
      Target["candidates"].push_back(Row);
    }
    Root["targets"].push_back(Target);
  }
  Root["blended"] = ordered_json::array();
  // A brace list whose members are all pairs starting with a string becomes a JSON object, so each
  // push adds one object to the array.
  for (const TBlendedChoice &B : Standings.Blended)
    Root["blended"].push_back({{"candidate", B.Candidate},
                               {"score", Rounded(B.Score, 4)},
                               {"worst_ratio", Rounded(B.WorstRatio, 4)},
                               {"worst_target", B.WorstTarget}});
  Root["not_blended"] = ordered_json::array();
  for (const auto &[Name, Why] : Standings.NotBlended)
    Root["not_blended"].push_back({{"candidate", Name}, {"reason", Why}});
  Root["profiles"] = ordered_json::array();
  for (const TTargetProfile &P : Standings.Profiles) {
    ordered_json Profile;
    Profile["target"] = P.Target;
    Profile["machines"] = P.Machines;
    Profile["runs"] = P.Runs;
    Profile["panels"] = ordered_json::array();
    for (const TProfilePanelWins &Panel : P.Panels) {
      ordered_json Ranges = ordered_json::array();
      for (const TWinRange &R : Panel.Ranges)
        Ranges.push_back({{"first_length", R.FirstLength},
                          {"last_length", R.LastLength},
                          {"crossover_from", R.CrossoverFrom},
                          {"winners", R.Winners}});
      // Layout and alignment are written as their labels; the stored alignment is an index into
      // ProfileAlignments() and would mean nothing outside the program.
      Profile["panels"].push_back(
          {{"layout", LayoutLabel(Panel.Layout)},
           {"alignment", AlignmentLabel(ProfileAlignments()[static_cast<size_t>(Panel.Alignment)])},
           {"ranges", Ranges}});
    }
    Profile["left_out"] = P.LeftOut;
    Root["profiles"].push_back(Profile);
  }
  // Bytes of other encodings (a hand-made processor text) are replaced, not refused.
  return Root.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// Builds the page by appending to one string. Names, notes and the store's name go through
// Escaped, and the figures through Fixed, so that the attributes and cells keep a point whatever
// the locale.
std::string StandingsHtml(const TStandings &Standings, const std::string &StoreName) {
  std::string Out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>StrComp standings</title>\n"
      "<style>\nbody{font-family:sans-serif;margin:1.5em;color:#222}\n"
      "table{border-collapse:collapse;margin:0.5em 0 1.5em}\n"
      "th,td{border:1px solid #bbb;padding:0.2em 0.5em;text-align:left}\n"
      "td.num{text-align:right;font-variant-numeric:tabular-nums}\n"
      "tr.marked td{color:#a00}\n"
      "#heatmap td.heat{min-width:3.2em;text-align:center;font-size:0.8em}\n"
      "#heatmap th.candidate{writing-mode:vertical-rl;transform:rotate(180deg);font-weight:normal;font-size:0.8em}\n"
      "</style>\n</head>\n<body>\n<h1>StrComp standings</h1>\n<p>From the store " +
      Escaped(StoreName) + ".</p>\n";
  // The heat map: targets down, candidates across (in the blended order, then the rest by name).
  std::vector<std::string> Columns;
  for (const TBlendedChoice &B : Standings.Blended) Columns.push_back(B.Candidate);
  // The set both sorts the remaining names and drops repeats, as a candidate outside the blended
  // list may appear under several targets.
  std::set<std::string> Rest;
  for (const TTargetStandings &T : Standings.Targets)
    for (const TCandidateStanding &R : T.Rows)
      if (std::find(Columns.begin(), Columns.end(), R.Candidate) == Columns.end()) Rest.insert(R.Candidate);
  Columns.insert(Columns.end(), Rest.begin(), Rest.end());
  Out += "<h2>Heat map</h2>\n<p>Each cell: the candidate's ratio to the target's best (1.000 is the best; "
         "&times; marks a failed validation).</p>\n<table id=\"heatmap\">\n<tr><th>target</th>";
  for (const std::string &C : Columns) Out += "<th class=\"candidate\">" + Escaped(C) + "</th>";
  Out += "</tr>\n";
  for (const TTargetStandings &T : Standings.Targets) {
    Out += "<tr><th>" + Escaped(T.Target) + "</th>";
    // Indexes this target's rows by candidate so that its cells can follow the shared column
    // order. The pointers refer into T.Rows, which stays unchanged while the page is built.
    std::map<std::string, const TCandidateStanding *> Of;
    for (const TCandidateStanding &R : T.Rows) Of[R.Candidate] = &R;
    for (const std::string &C : Columns) {
      const auto Found = Of.find(C);
      // A candidate absent from this target and one that failed in every run get the same grey
      // cell, which keeps the later cells under their own headings.
      if (Found == Of.end() || !Found->second->Measured) {
        Out += "<td class=\"heat empty\" style=\"background:#eeeeee\">-</td>";
        continue;
      }
      const TCandidateStanding &R = *Found->second;
      // The colour comes from the unrounded ratio, the attribute carries four decimals and the
      // visible text three.
      Out += "<td class=\"heat\" data-ratio=\"" + Fixed(R.Ratio, 4) + "\" style=\"background:" + HeatColour(R.Ratio) +
             "\" title=\"" + Escaped(C) + " on " + Escaped(T.Target) + "\">" + Fixed(R.Ratio, 3) +
             (R.Marked ? " &times;" : "") + "</td>";
    }
    Out += "</tr>\n";
  }
  Out += "</table>\n";
  if (!Standings.Blended.empty()) {
    const TBlendedChoice &B = Standings.Blended.front();
    Out += "<p id=\"blended\">Blended choice: <b>" + Escaped(B.Candidate) + "</b> (geometric mean of its ratios " +
           Fixed(B.Score, 3) + ", worst " + Fixed(B.WorstRatio, 3) + " on " + Escaped(B.WorstTarget) + ").</p>\n";
  }
  // Tables are numbered by position, target-0 first, so an id does not depend on what characters a
  // target's name holds.
  int Index = 0;
  for (const TTargetStandings &T : Standings.Targets) {
    Out += "<h2>" + Escaped(T.Target) + "</h2>\n<p>" + Escaped(RunsText(T)) + "</p>\n<table class=\"standings\" id=\"target-" +
           std::to_string(Index++) + "\">\n<tr><th>place</th><th>candidate</th><th>copy</th><th>ratio</th>"
           "<th>interval</th><th>machines</th><th>runs</th><th>note</th></tr>\n";
    for (const TCandidateStanding &R : T.Rows) {
      // The leading std::string makes the + join text; two plain literals cannot be added.
      // PlaceText and CopyText yield only digits, a hyphen or one letter, so they are not escaped.
      Out += std::string("<tr") + (R.Marked || !R.Measured ? " class=\"marked\"" : "") + "><td>" + PlaceText(R) +
             "</td><td>" + Escaped(R.Candidate) + "</td><td>" + CopyText(R) + "</td><td class=\"num\">" +
             (R.Measured ? Fixed(R.Ratio, 3) : "-") + "</td><td class=\"num\">" +
             (R.Measured ? "&plusmn;" + Fixed(R.IntervalPercent, 1) + "%" : "-") + "</td><td class=\"num\">" +
             std::to_string(R.Machines) + "</td><td class=\"num\">" + std::to_string(R.Runs) + "</td><td>" +
             Escaped(MarkText(R)) + "</td></tr>\n";
    }
    Out += "</table>\n";
  }
  // Counting starts again at 0; the profile- prefix keeps these ids apart from those of the target
  // tables.
  Index = 0;
  for (const TTargetProfile &P : Standings.Profiles) {
    Out += "<h2>Where each wins on " + Escaped(P.Target) + "</h2>\n<p>" + Escaped(ProfileRunsText(P)) +
           "; cost per call to the fastest at each length, within the intervals.</p>\n<table class=\"profile\" "
           "id=\"profile-" +
           std::to_string(Index++) + "\">\n<tr><th>layout and offsets</th><th>lengths: winner</th></tr>\n";
    for (const TProfilePanelWins &Panel : P.Panels)
      Out += "<tr><td>" + Escaped(PanelName(Panel)) + "</td><td>" + Escaped(WinRangesText(Panel.Ranges)) +
             "</td></tr>\n";
    Out += "</table>\n";
    for (const std::string &Left : P.LeftOut) Out += "<p class=\"left-out\">Left out: " + Escaped(Left) + "</p>\n";
  }
  Out += "</body>\n</html>\n";
  return Out;
}
