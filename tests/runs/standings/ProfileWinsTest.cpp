// Where each wins per target, from profile blocks: one run gives the
// profile's own table; machines combine through ratios taken inside each
// run.
#include "runs/standings/rules/ProfileWins.h"

#include <gtest/gtest.h>

#include "harness/profile/ProfileCurves.h"
#include "tests/runs/standings/StandingsFixtures.h"

namespace {

struct TPointLine {
  const char *Entry;
  int Length;
  double Ns;
};

TStandingsBlock ProfileRun(const std::string &Processor, const std::vector<TPointLine> &Lines) {
  TStandingsBlock B;
  B.Kind = TBlockKind::Profile;
  B.Machine = {"T", Processor, "OS", "AMD MMX SSE SSE2"};
  for (const TPointLine &L : Lines) {
    TProfileLine P;
    P.Name = L.Entry;
    P.Length = L.Length;
    P.Ns = L.Ns;
    P.IntervalPercent = 1;
    B.Points.push_back(P);
  }
  return B;
}

// The texts of the panels, "differ 0:0 0: X; 8–64: Y".
std::vector<std::string> PanelTexts(const TTargetProfile &Profile) {
  std::vector<std::string> Texts;
  for (const TProfilePanelWins &Panel : Profile.Panels) Texts.push_back(PanelName(Panel) + " " + WinRangesText(Panel.Ranges));
  return Texts;
}

}  // namespace

// Synthetic runs with known answers: a machine at half the clock changes
// nothing; a machine that disagrees at a length widens that length's
// intervals into a tie; a candidate's fastest copy at each point counts; a
// candidate that failed validation on the target does not contend.
TEST(ProfileWins, MachinesCombineThroughRatiosInsideEachRun) {
  const std::vector<TPointLine> Lines = {{"StrComp_X_a", 0, 10}, {"StrComp_X_a", 8, 12}, {"StrComp_X_a", 64, 50},
                                         {"StrComp_Y_a", 0, 12}, {"StrComp_Y_a", 8, 10}, {"StrComp_Y_a", 64, 30}};
  std::vector<TPointLine> Slow = Lines, Disagrees = Lines, Copies = Lines;
  for (TPointLine &L : Slow) L.Ns *= 2;
  Disagrees[4].Ns = 10.5;  // Y at 8 bytes, behind X there
  Disagrees[1].Ns = 10;
  Copies.push_back({"StrComp_X_b", 64, 20});
  TStandingsBlock Failed;
  Failed.Kind = TBlockKind::Validation;
  Failed.Machine = {"T", "m", "OS", "AMD MMX SSE SSE2"};
  TStoredEntry Verdict;
  Verdict.Entry = "StrComp_Y_c";
  Failed.Entries.push_back(Verdict);
  const struct {
    const char *Name;
    std::vector<TStandingsBlock> Blocks;
    std::string Panel;
    int Machines;
  } Cases[] = {
      {"one machine", {ProfileRun("m", Lines)}, "differ 0:0 0: StrComp_X; 8\u201364: StrComp_Y", 1},
      {"and one at half the clock", {ProfileRun("m", Lines), ProfileRun("slow", Slow)},
       "differ 0:0 0: StrComp_X; 8\u201364: StrComp_Y", 2},
      {"and one that disagrees at 8", {ProfileRun("m", Lines), ProfileRun("other", Disagrees)},
       "differ 0:0 0\u20138: StrComp_X; 64: StrComp_Y (crossover 8\u201364)", 2},
      {"a faster copy at 64", {ProfileRun("m", Copies)}, "differ 0:0 0: StrComp_X; 8: StrComp_Y; 64: StrComp_X", 1},
      {"Y failed validation", {ProfileRun("m", Lines), Failed}, "differ 0:0 0\u201364: StrComp_X", 1},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::vector<TTargetProfile> Profiles = ProfileStandings(Case.Blocks);
    ASSERT_EQ(Profiles.size(), 1u);
    EXPECT_EQ(PanelTexts(Profiles[0]), std::vector<std::string>{Case.Panel});
    EXPECT_EQ(Profiles[0].Machines, Case.Machines);
  }
  EXPECT_EQ(ProfileStandings({ProfileRun("m", Lines), Failed})[0].LeftOut,
            std::vector<std::string>{"StrComp_Y (failed validation)"});
}

// A real profile block (this build's, on this machine): the standings of
// its target say where each wins as that profile's chart does, panel by
// panel (candidates named without their copy letter).
TEST(ProfileWins, OneRunGivesTheProfilesOwnTable) {
  const std::vector<TStandingsBlock> Blocks =
      ParseResultsFile(StandingsFixture("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt"));
  ASSERT_EQ(Blocks.size(), 1u);
  ASSERT_EQ(Blocks[0].Points.size(), 3u * 360u);
  std::vector<TCurvePoint> Points;
  for (const TProfileLine &Line : Blocks[0].Points)
    Points.push_back({CandidateOfEntry(Line.Name), Line.Length, Line.Layout, Line.Alignment, Line.Ns, Line.AbovePercent, Line.BelowPercent});
  const std::vector<TCurvePanel> Chart = ProfileCurves(Points, TCurveScale::Cost);
  const std::vector<TTargetProfile> Profiles = ProfileStandings(Blocks);
  ASSERT_EQ(Profiles.size(), 1u);
  EXPECT_EQ(Profiles[0].Target, "Blended_SSE2_AMD_F26_M2");
  ASSERT_EQ(Profiles[0].Panels.size(), Chart.size());
  for (size_t I = 0; I < Chart.size(); ++I) {
    EXPECT_EQ(PanelName(Profiles[0].Panels[I]), PanelTitle(Chart[I]).substr(0, PanelName(Profiles[0].Panels[I]).size()));
    EXPECT_EQ(WinRangesText(Profiles[0].Panels[I].Ranges), Chart[I].Winners) << PanelName(Profiles[0].Panels[I]);
  }
}
