// --import and --standings as the program runs them, and the block a run
// stores with --store.
#include "runs/cli/StandingsRun.h"

#include <gtest/gtest.h>

#include "runs/cli/ProgramOptions.h"
#include "runs/commands/RunAll.h"
#include "runs/standings/store/StandingsStore.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

// Import, repeat, a refused file, the standings in every format; exit
// status 1 with the reason for a refused file and a store that fails.
TEST(StandingsRun, ImportsPrintsAndFailsClearly) {
  const TProgramFolder Folder("standings_run");
  const std::string Store = (Folder.Path / "s.sqlite").string();
  // The first path is a folder, the second a single file. The folder holds 6 files with 7 blocks,
  // and the single file adds one of each, which gives the 7 files and 8 blocks expected below.
  const TProgramRun First = RunProgram(Folder.Path, {"--store", Store, "--import", StandingsFixture("AMD_F26_M2"),
                                                     StandingsFixture("AMD_F25_M1/ranking-1.txt")});
  EXPECT_EQ(First.Status, 0) << First.Log;
  EXPECT_NE(First.Log.find("Imported into " + Store + ": 7 files: 8 blocks stored, 0 already there, 0 files refused."),
            std::string::npos)
      << First.Log;

  // The extra line end puts an empty line before the StrComp_ZEB row. That closes the block, so
  // the row belongs to none and the file is refused.
  WriteText((Folder.Path / "broken.txt").string(),
            Replaced(FixtureText("AMD_F25_M1/ranking-2.txt"), "\r\nStrComp_ZEB", "\r\n\r\nStrComp_ZEB"));
  const TProgramRun Again =
      RunProgram(Folder.Path, {"--store", Store, "--import", StandingsFixture("AMD_F26_M2"), "broken.txt"});
  // One refused file is enough for status 1, although the folder beside it was read in full and
  // its 7 blocks were found already stored.
  EXPECT_EQ(Again.Status, 1);
  EXPECT_NE(Again.Log.find("strcomp-bench: refused \"broken.txt\" line 5: a line outside any block"), std::string::npos)
      << Again.Log;
  EXPECT_NE(Again.Log.find("7 files: 0 blocks stored, 7 already there, 1 file refused."), std::string::npos) << Again.Log;

  const TProgramRun Text = RunProgram(Folder.Path, {"--store", Store, "--standings", "--target", "Blended_SSE2_AMD_F26_M2"});
  EXPECT_EQ(Text.Status, 0) << Text.Log;
  EXPECT_NE(Text.Log.find("Standings of Blended_SSE2_AMD_F26_M2 (3 ranking runs on 1 machine)"), std::string::npos) << Text.Log;
  // The store also holds the block of ranking-1.txt from the first import, so its absence here
  // shows that --target filters.
  EXPECT_EQ(Text.Log.find("Standings of Blended_SSE2_AMD_F25_M1"), std::string::npos);
  for (const char *Format : {"json", "html"}) {
    const std::string Out = std::string("standings.") + Format;
    const TProgramRun Written = RunProgram(Folder.Path, {"--store", Store, "--standings", "--format", Format, Out});
    EXPECT_EQ(Written.Status, 0) << Written.Log;
    EXPECT_GT(fs::file_size(Folder.Path / Out), 1000u);
  }
  // A search with rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(ReadBytes((Folder.Path / "standings.json").string()).rfind("{\n  \"targets\": [", 0), 0u);

  const TProgramRun Unknown = RunProgram(Folder.Path, {"--store", Store, "--standings", "--target", "Dothan"});
  EXPECT_EQ(Unknown.Status, 1);
  EXPECT_NE(Unknown.Log.find("holds no run of the target \"Dothan\""), std::string::npos) << Unknown.Log;
  // A PostgreSQL host that begins with a slash is the directory of a Unix socket. No server
  // listens in the test's own folder, so the connection fails without any network.
  const TProgramRun Nowhere = RunProgram(
      Folder.Path, {"--store", "postgresql:///standings?host=" + Folder.Path.string() + "&user=x", "--import", "broken.txt"});
  EXPECT_EQ(Nowhere.Status, 1);
  EXPECT_NE(Nowhere.Log.find("cannot reach it"), std::string::npos) << Nowhere.Log;
}

// After a run with --store, the block the run appended (the file's last) is
// stored, and only that one; without --store nothing is.
TEST(StandingsRun, ARunStoresItsOwnBlockWithStore) {
  const TWorkingFolder Folder("standings_run_block");
  const std::string File = "StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F25_M1.txt";
  // Two blocks in one file, ranking-2 last, make it visible which of them gets stored.
  WriteText(File, FixtureText("AMD_F25_M1/ranking-1.txt") + FixtureText("AMD_F25_M1/ranking-2.txt"));
  TProgramOptions Options;
  // Options.Standings.Store is still at its default here, and the call must return without
  // creating a store.
  StoreRunBlock(Options, File);
  EXPECT_FALSE(fs::exists("s.sqlite"));
  Options.Standings.Store = "s.sqlite";
  StoreRunBlock(Options, File);
  const std::vector<TStandingsBlock> Stored = OpenStandingsStore("s.sqlite", TStoreAccess::Read)->LoadBlocks("");
  // An ASSERT, because the next line reads Stored[0], which doesn't exist if nothing was stored.
  ASSERT_EQ(Stored.size(), 1u);
  // The digest identifies the block by comparison with a fresh parse of ranking-2.txt; a count of
  // 1 alone would also fit the wrong block.
  EXPECT_EQ(Stored[0].Digest, ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-2.txt"))[0].Digest);
}
