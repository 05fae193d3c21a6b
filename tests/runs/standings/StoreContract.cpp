/*
 * Checks a standings store through its public interface alone, so the same tests run on whichever
 * engine the test parameter supplies. Each test takes a fresh store from the parameter, fills it
 * through the importer and reads it back through a newly opened store, so what it sees is what was
 * really kept. Blocks read back are matched by digest with the same fixtures parsed directly,
 * which makes the parser the reference. Two tests fork importing processes, and these must end
 * with _exit so that a child never runs on into the parent's tests.
 */
#include "tests/runs/standings/StoreContract.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "runs/standings/import/ImportResults.h"
#include "runs/standings/output/StandingsOutput.h"
#include "runs/standings/store/StandingsStore.h"
#include "tests/runs/standings/StandingsFixtures.h"
#include "tests/support/ProgramFolder.h"

namespace {

// For imports that should refuse nothing: a refusal marks the test as failed but does not throw,
// so the import goes on with its other files.
const auto NoRefusal = [](const EResultsFileRefused &Why) { ADD_FAILURE() << Why.what(); };

// The store is closed again when this returns, so a later open, or a fork, never meets a handle
// left over from an import.
TImportSummary Import(const std::string &Url, const std::vector<std::string> &Paths) {
  const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
  return ImportResults(*Store, Paths, NoRefusal);
}

std::vector<TStandingsBlock> Stored(const std::string &Url) {
  return OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks("");
}

}  // namespace

// Every block needs a digest of its own, or the store would take it for one already there. Machine
// 3, block 0 turns "AMD EPYC (" into "AMD EPYC 3 (" and "02:04:19]" into "02:04:19 0]". The text
// depends on the arguments and the fixture alone, so the same call gives the same blocks again.
std::string VariantFile(const std::string &Folder, int Machine, int Blocks) {
  const std::string Ranking = FixtureText("AMD_F25_M1/ranking-1.txt");
  std::string Text;
  for (int B = 0; B < Blocks; ++B)
    Text += Replaced(Replaced(Ranking, "AMD EPYC (", "AMD EPYC " + std::to_string(Machine) + " ("), "02:04:19]",
                     "02:04:19 " + std::to_string(B) + "]");
  const std::string Name = Folder + "/machine-" + std::to_string(Machine) + ".txt";
  WriteText(Name, Text);
  return Name;
}

// Importing the real files stores every block with its fields; importing
// them again stores nothing.
TEST_P(StoreContract, ImportStoresEachBlockOnce) {
  const std::string Url = GetParam().NewStore();
  const TImportSummary First = Import(Url, {StandingsFixture("AMD_F25_M1")});
  EXPECT_EQ(ImportSummaryText(First), "14 files: 14 blocks stored, 0 already there, 0 files refused.");
  const TImportSummary Again = Import(Url, {StandingsFixture("AMD_F25_M1")});
  EXPECT_EQ(ImportSummaryText(Again), "14 files: 0 blocks stored, 14 already there, 0 files refused.");

  const std::vector<TStandingsBlock> Blocks = Stored(Url);
  ASSERT_EQ(Blocks.size(), 14u);
  const TStandingsBlock Parsed = ParseResultsFile(StandingsFixture("AMD_F25_M1/deep-validation-1.txt"))[0];
  const auto Back = std::find_if(Blocks.begin(), Blocks.end(), [&](const TStandingsBlock &B) { return B.Digest == Parsed.Digest; });
  // Must stop the test here: Back is dereferenced in the lines that follow.
  ASSERT_NE(Back, Blocks.end());
  EXPECT_EQ(Back->Kind, TBlockKind::DeepValidation);
  EXPECT_EQ(Back->Stamp, Parsed.Stamp);
  EXPECT_EQ(Back->Machine.Target, Parsed.Machine.Target);
  EXPECT_EQ(Back->Machine.Processor, Parsed.Machine.Processor);
  EXPECT_EQ(Back->ClockMHz, Parsed.ClockMHz);
  ASSERT_EQ(Back->Entries.size(), Parsed.Entries.size());
  for (size_t I = 0; I < Parsed.Entries.size(); ++I) {
    EXPECT_EQ(Back->Entries[I].Entry, Parsed.Entries[I].Entry);
    EXPECT_EQ(Back->Entries[I].Passed, Parsed.Entries[I].Passed);
    EXPECT_EQ(Back->Entries[I].Detail, Parsed.Entries[I].Detail);
  }
  // A ranking's figures come back as the same doubles.
  const TStandingsBlock Ranking = ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-4.txt"))[0];
  // The figures are compared with EXPECT_EQ and no tolerance, so an engine that rounds a double on
  // its way in or out fails.
  for (const TStandingsBlock &B : Blocks)
    if (B.Digest == Ranking.Digest)
      for (size_t I = 0; I < B.Entries.size(); ++I) {
        EXPECT_EQ(B.Entries[I].Total, Ranking.Entries[I].Total);
        EXPECT_EQ(B.Entries[I].IntervalPercent, Ranking.Entries[I].IntervalPercent);
      }
  // One target read alone, and an unknown one.
  EXPECT_EQ(OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks("Blended_SSE2_AMD_F25_M1").size(), 14u);
  // A target the store does not know gives an empty list, not an error.
  EXPECT_TRUE(OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks("Dothan").empty());
}

// A file that does not parse is refused whole, its good first block too;
// the other files of the import are stored.
TEST_P(StoreContract, ARefusedFileStoresNothingOfIt) {
  const std::string Url = GetParam().NewStore();
  const TProgramFolder Folder("standings_refused");
  const std::string Good = FixtureText("AMD_F25_M1/ranking-1.txt");
  WriteText(Folder.Path / "a-broken.txt", Good + Replaced(FixtureText("AMD_F25_M1/ranking-2.txt"), "\t", "\tx"));
  WriteText(Folder.Path / "b-good.txt", FixtureText("AMD_F25_M1/benchmark-1.txt"));
  std::vector<std::string> Refusals;
  // Not done through Import above, whose handler would turn the expected refusal into a test
  // failure; here the messages are collected instead.
  const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
  const TImportSummary Summary =
      ImportResults(*Store, {Folder.Path.string()}, [&](const EResultsFileRefused &Why) { Refusals.push_back(Why.what()); });
  EXPECT_EQ(ImportSummaryText(Summary), "2 files: 1 block stored, 0 already there, 1 file refused.");
  ASSERT_EQ(Refusals.size(), 1u);
  // rfind with position 0 can only match at the start, so a result of 0 means the message begins
  // with this text. The other message checks use the same form.
  EXPECT_EQ(Refusals[0].rfind("\"" + (Folder.Path / "a-broken.txt").string() + "\" line 70: not a ranking line", 0), 0u)
      << Refusals[0];
  const std::vector<TStandingsBlock> Blocks = Stored(Url);
  ASSERT_EQ(Blocks.size(), 1u);
  // The kind tells which file the one block came from: the broken file held ranking blocks only,
  // so a Benchmark block can only be that of b-good.txt.
  EXPECT_EQ(Blocks[0].Kind, TBlockKind::Benchmark);
}

// Eight processes importing the same and different files at once: every
// block stored once, none lost, the counts adding up.
TEST_P(StoreContract, EightConcurrentImportsLoseNothing) {
  const std::string Url = GetParam().NewStore();
  // The temporary store is closed at the end of this statement, so the children inherit no open
  // database connection; each opens its own after the fork.
  OpenStandingsStore(Url, TStoreAccess::Write);  // the schema, before the children
  const TProgramFolder Folder("standings_concurrent");
  std::vector<std::string> Variants;
  for (int M = 0; M < 4; ++M) Variants.push_back(VariantFile(Folder.Path.string(), M, 5));
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  std::vector<pid_t> Children;
  for (int I = 0; I < 8; ++I) {
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      close(Pipe[0]);
      int Status = 0;
      try {
        const std::unique_ptr<TStandingsStore> Store = OpenStandingsStore(Url, TStoreAccess::Write);
        // Neighbouring children overlap on purpose: child 0 takes variants 0 and 1, child 3 takes
        // 3 and 0, and child 7 the same pair as child 3. Each variant is thus offered by four
        // children, and the real files by all eight.
        const TImportSummary S = ImportResults(*Store, {StandingsFixture("AMD_F25_M1"), Variants[I % 4], Variants[(I + 1) % 4]},
                                               [](const EResultsFileRefused &) {});
        const int Counts[2] = {S.Stored, S.AlreadyThere};
        // Two ints are far below the size up to which a pipe write is atomic, so the counts of
        // different children cannot mix.
        if (write(Pipe[1], Counts, sizeof Counts) != sizeof Counts) Status = 2;
      } catch (const std::exception &Error) {
        std::fprintf(stderr, "child %d: %s\n", I, Error.what());
        Status = 1;
      }
      // Skips the destructors and exit handlers copied from the parent, which would otherwise run
      // a second time in the child.
      _exit(Status);
    }
    Children.push_back(Child);
  }
  // The parent's own write end must be closed, or the read loop below would never see the end of
  // the pipe and would hang.
  close(Pipe[1]);
  // Waiting before reading cannot block: the eight children write 64 bytes at most in all, which
  // the pipe holds without a reader.
  for (const pid_t Child : Children) {
    int Status = -1;
    waitpid(Child, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  }
  // This local hides the function of the same name, which is why the blocks are read with ::Stored
  // below.
  int Stored = 0, AlreadyThere = 0, Counts[2];
  while (read(Pipe[0], Counts, sizeof Counts) == sizeof Counts) Stored += Counts[0], AlreadyThere += Counts[1];
  close(Pipe[0]);
  // 14 real blocks and 4 x 5 variants; each child offered 14 + 2 x 5.
  EXPECT_EQ(Stored, 34);
  // Each child offers 24 blocks, 192 in all: 34 are stored by whichever child comes first, and the
  // other 158 must be counted as already there.
  EXPECT_EQ(Stored + AlreadyThere, 8 * 24);
  const std::vector<TStandingsBlock> Blocks = ::Stored(Url);
  EXPECT_EQ(Blocks.size(), 34u);
  std::set<std::string> Digests;
  for (const TStandingsBlock &B : Blocks) {
    Digests.insert(B.Digest);
    // Each block offered has 64 entries, so a smaller number would mean a block was stored in
    // part.
    EXPECT_EQ(B.Entries.size(), 64u);
  }
  // The set drops repeats, so a block stored twice in place of a lost one would show here although
  // the count above is right.
  EXPECT_EQ(Digests.size(), 34u);
}

// An import killed mid-way leaves the store as it was before that file.
TEST_P(StoreContract, AKilledImportLeavesTheStoreAsItWas) {
  const std::string Url = GetParam().NewStore();
  Import(Url, {StandingsFixture("AMD_F25_M1/ranking-1.txt")});
  const TProgramFolder Folder("standings_killed");
  // 1500 blocks in one file make the import long enough for the kill to have a chance of landing
  // inside it.
  const std::string Big = VariantFile(Folder.Path.string(), 7, 1500);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    try {
      Import(Url, {Big});
    } catch (...) {
    }
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // SIGKILL cannot be caught, so no destructor or rollback runs in the child. A child that has
  // already finished stays a zombie until waitpid, so its process id still belongs to it.
  kill(Child, SIGKILL);
  int Status = 0;
  waitpid(Child, &Status, 0);
  const size_t Count = Stored(Url).size();
  // The time of the kill is not exact, so both outcomes are allowed: 1 block if the file was not
  // committed, 1 + 1500 if it was. Anything between is a file stored in part.
  EXPECT_TRUE(Count == 1 || Count == 1501) << Count;
  // The store takes the file again, whole.
  EXPECT_EQ(Import(Url, {Big}).Stored, Count == 1 ? 1500 : 0);
  EXPECT_EQ(Stored(Url).size(), 1501u);
}

// A new store records this program's schema version; a store of a newer
// version is refused, for reading and writing, and left unchanged.
TEST_P(StoreContract, AStoreOfANewerSchemaIsRefusedAndLeftAlone) {
  const std::string Url = GetParam().NewStore();
  Import(Url, {StandingsFixture("AMD_F25_M1/ranking-1.txt")});
  EXPECT_EQ(OpenStandingsStore(Url, TStoreAccess::Read)->SchemaVersion(), StandingsSchemaVersion);
  GetParam().SetSchemaVersion(Url, StandingsSchemaVersion + 1);
  for (const TStoreAccess Access : {TStoreAccess::Write, TStoreAccess::Read}) {
    try {
      // Opening alone must throw; the line after it is reached only if the store was accepted.
      OpenStandingsStore(Url, Access);
      ADD_FAILURE() << "opened";
    } catch (const EStoreError &Error) {
      const std::string Message = Error.what();
      EXPECT_EQ(Message.rfind("standings store \"", 0), 0u) << Message;
      const std::string Newer = "schema version " + std::to_string(StandingsSchemaVersion + 1) +
                                " is newer than this program's (" + std::to_string(StandingsSchemaVersion) + ")";
      EXPECT_NE(Message.find(Newer), std::string::npos) << Message;
    }
  }
  // With the version set back the store opens again, and its one block shows that the refused
  // opens removed nothing.
  GetParam().SetSchemaVersion(Url, StandingsSchemaVersion);
  EXPECT_EQ(Stored(Url).size(), 1u);
}

// The standings of the real files, as the JSON a program reads.
TEST_P(StoreContract, StandingsOfTheRealFiles) {
  const std::string Url = GetParam().NewStore();
  Import(Url, {StandingsFixture("AMD_F25_M1")});
  const TStandings S = ComputeStandings(Stored(Url));
  ASSERT_EQ(S.Targets.size(), 1u);
  // Runs are not blocks: the 14 imported blocks give 10 runs.
  EXPECT_EQ(S.Targets[0].Runs, 10);
  EXPECT_EQ(S.Targets[0].Rows.size(), 16u);
  // BNT_IA32_24 failed deep validation: marked, after every other measured one.
  EXPECT_EQ(S.Targets[0].Rows.back().Candidate, "StrComp_BNT_IA32_24");
  EXPECT_TRUE(S.Targets[0].Rows.back().Marked);
  EXPECT_EQ(S.Targets[0].Rows.front().PlaceFirst, 1);
}

// A store made by version 1, which kept no place ranges: read as it is,
// brought up to this version when opened for writing, its blocks kept.
// Importing its files again stores nothing and fills the places in, so
// that its standings are those of the files themselves.
TEST_P(StoreContract, AVersionOneStoreIsReadAndUpgraded) {
  const std::string Url = GetParam().NewStore();
  GetParam().MakeVersionOneStore(Url);
  const std::string Places = StandingsFixture("AMD_F26_M2/places/StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F26_M2.txt");
  const std::string Target = "Blended_SSE2_AMD_F26_M2";
  {
    // The inner scope closes this reading store before the import opens the same one for writing
    // and upgrades it.
    const std::unique_ptr<TStandingsStore> Old = OpenStandingsStore(Url, TStoreAccess::Read);
    // Still 1 after opening: reading does not upgrade the store.
    EXPECT_EQ(Old->SchemaVersion(), 1);
    const std::vector<TStandingsBlock> Blocks = Old->LoadBlocks("");
    EXPECT_EQ(Blocks.size(), 4u);
    for (const TStandingsBlock &B : Blocks)
      for (const TStoredEntry &E : B.Entries) EXPECT_EQ(E.PlaceFirst, 0);
  }
  const TImportSummary Again = Import(Url, {Places, StandingsFixture("AMD_F25_M1/ranking-1.txt")});
  EXPECT_EQ(Again.Stored, 0);
  // One block of ranking-1.txt and two of the places file. The store's fourth block, from
  // validation-1.txt, is not offered again.
  EXPECT_EQ(Again.AlreadyThere, 3);
  EXPECT_EQ(OpenStandingsStore(Url, TStoreAccess::Read)->SchemaVersion(), StandingsSchemaVersion);
  const std::vector<TStandingsBlock> Parsed = ParseResultsFile(Places);
  const std::vector<TStandingsBlock> Back = OpenStandingsStore(Url, TStoreAccess::Read)->LoadBlocks(Target);
  ASSERT_EQ(Back.size(), Parsed.size());
  for (const TStandingsBlock &B : Back) {
    // Blocks are paired by digest because their order in the store is not relied on; the entries
    // inside a block are compared by index, so their order must be kept.
    const auto Same =
        std::find_if(Parsed.begin(), Parsed.end(), [&](const TStandingsBlock &P) { return P.Digest == B.Digest; });
    ASSERT_NE(Same, Parsed.end());
    ASSERT_EQ(B.Entries.size(), Same->Entries.size());
    for (size_t I = 0; I < B.Entries.size(); ++I) {
      EXPECT_EQ(B.Entries[I].PlaceFirst, Same->Entries[I].PlaceFirst) << I;
      EXPECT_EQ(B.Entries[I].PlaceLast, Same->Entries[I].PlaceLast) << I;
    }
  }
  EXPECT_EQ(StandingsJson(ComputeStandings(Back)), StandingsJson(ComputeStandings(Parsed)));
  // New blocks keep their places from the start, and a profile block its
  // points, field by field.
  EXPECT_EQ(Import(Url, {StandingsFixture("AMD_F26_M2")}).Stored, 5);
  // The 4 blocks of the old store and the 5 new ones.
  EXPECT_EQ(Stored(Url).size(), 9u);
  const TStandingsBlock Profile =
      ParseResultsFile(StandingsFixture("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt"))[0];
  // Without this flag a missing profile block would pass unnoticed, as the loop would then compare
  // nothing.
  bool Found = false;
  for (const TStandingsBlock &B : Stored(Url)) {
    if (B.Digest != Profile.Digest) continue;
    Found = true;
    EXPECT_EQ(B.Kind, TBlockKind::Profile);
    ASSERT_EQ(B.Points.size(), Profile.Points.size());
    for (size_t I = 0; I < B.Points.size(); ++I) {
      const TProfileLine &A = B.Points[I], &P = Profile.Points[I];
      EXPECT_TRUE(A.Name == P.Name && A.Failed == P.Failed && A.Length == P.Length && A.Layout == P.Layout &&
                  A.Alignment == P.Alignment && A.Ns == P.Ns && A.Cycles == P.Cycles &&
                  A.IntervalPercent == P.IntervalPercent)
          << I;
    }
  }
  EXPECT_TRUE(Found);
}
