// The standings page opened in a headless browser (Debian's chromium): the
// browser's own reading of the page holds the tables and the heat map.
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>

#include "runs/standings/output/StandingsOutput.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ProgramFolder.h"

namespace {

// Chromium headless, with nothing of a profile, the network or updates;
// its sandbox needs an unprivileged user, so the superuser goes without.
std::string Chromium(const std::string &Profile) {
  std::string Command = "timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking "
                        "--disable-component-update --disable-sync --user-data-dir='" + Profile + "'";
  if (geteuid() == 0) Command += " --no-sandbox";
  return Command;
}

size_t Count(const std::string &Text, const std::regex &Pattern) {
  return static_cast<size_t>(std::distance(std::sregex_iterator(Text.begin(), Text.end(), Pattern), std::sregex_iterator()));
}

}  // namespace

TEST(StandingsHtml, TheBrowserShowsTheTablesAndTheHeatMap) {
  // Two targets: the real machine and the same runs as another processor.
  std::vector<TStandingsBlock> Blocks;
  for (const char *File : {"AMD_F25_M1/ranking-1.txt", "AMD_F25_M1/ranking-2.txt", "AMD_F25_M1/deep-validation-1.txt"})
    for (TStandingsBlock &B : ParseResultsFile(StandingsFixture(File))) Blocks.push_back(B);
  TStandingsBlock Other = Blocks[0];
  Other.Machine.Target = "Dothan & <Co>";
  for (TStoredEntry &E : Other.Entries)
    if (E.Entry.rfind("StrComp_RTL", 0) == 0) E.Total /= 20;  // the RTL fastest there
  Blocks.push_back(Other);
  // And a profile of a third target: where each wins, without a ranking there.
  Blocks.push_back(
      ParseResultsFile(StandingsFixture("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt"))[0]);
  const TStandings Standings = ComputeStandings(Blocks);
  ASSERT_EQ(Standings.Targets.size(), 2u);
  ASSERT_EQ(Standings.Profiles.size(), 1u);

  const TProgramFolder Folder("standings_html");
  const std::string Page = (Folder.Path / "standings.html").string();
  WriteText(Page, StandingsHtml(Standings, "test store"));
  int Status = -1;
  const std::string Dom = CommandOutput(Chromium((Folder.Path / "profile").string()) + " --dump-dom 'file://" + Page +
                                            "' 2>/dev/null",
                                        &Status);
  ASSERT_EQ(Status, 0) << "chromium did not run";
  ASSERT_NE(Dom.find("<table id=\"heatmap\">"), std::string::npos) << Dom.substr(0, 400);
  // 16 candidates on each of two targets, each cell coloured; the RTL cell
  // on the second target is its best, green.
  EXPECT_EQ(Count(Dom, std::regex("<td class=\"heat\" data-ratio=\"[0-9.]+\" style=\"background:(rgb\\([0-9, ]+\\)|#[0-9a-f]{6})")), 32u);
  EXPECT_EQ(Count(Dom, std::regex("<table class=\"standings\"")), 2u);
  EXPECT_EQ(Count(Dom, std::regex("<tr( class=\"marked\")?><td>[0-9]+(-[0-9]+)?</td><td>StrComp_")), 32u);
  EXPECT_EQ(Count(Dom, std::regex("<tr class=\"marked\">")), 1u);  // BNT_IA32_24, on its own machine's target
  EXPECT_NE(Dom.find("<h2>Dothan &amp; &lt;Co&gt;</h2>"), std::string::npos);
  EXPECT_NE(Dom.find("title=\"StrComp_RTL_IA32_1 on Dothan &amp; &lt;Co&gt;\">1.000<"), std::string::npos);
  EXPECT_NE(Dom.find("<p id=\"blended\">Blended choice: <b>StrComp_"), std::string::npos);
  // The profile's table: its twelve panels, the C library's strcmp winning
  // the long strings in each.
  EXPECT_NE(Dom.find("<h2>Where each wins on Blended_SSE2_AMD_F26_M2</h2>"), std::string::npos);
  EXPECT_EQ(Count(Dom, std::regex("<tr><td>(differ|equal) [0-9:-]+</td><td>0[^<]*4096: libc_strcmp( \\(crossover [^<]*\\))?</td></tr>")), 12u);
}
