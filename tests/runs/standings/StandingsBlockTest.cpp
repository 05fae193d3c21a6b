// The strict reading of results files for the standings store.
#include "runs/standings/blocks/StandingsBlock.h"

#include <gtest/gtest.h>

#include "runs/standings/blocks/BlockDigest.h"
#include "tests/runs/standings/StandingsFixtures.h"

// Pins the hash to published SHA-256 vectors. The tests below look only at the length of a block's
// digest and at whether two digests agree, so a wrong but consistent hash would show up only here.
TEST(BlockDigest, IsSha256) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // One chunk is enough here: 3 message bytes, the padding byte 0x80 and the 8-byte length fit
  // into 64 bytes.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length goes into a second padding chunk.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Every real file: its kind, its entries, its machine and target.
TEST(StandingsBlock, ReadsTheRealFilesOfEveryKind) {
  struct TCase {
    const char *File;
    TBlockKind Kind;
    // The entry lines expected in the file's single block, without its two header lines.
    size_t Entries;
  };
  const TCase Cases[] = {{"AMD_F25_M1/ranking-1.txt", TBlockKind::Ranking, 64},
                         {"AMD_F25_M1/ranking-6.txt", TBlockKind::Ranking, 64},
                         {"AMD_F25_M1/benchmark-2.txt", TBlockKind::Benchmark, 64},
                         {"AMD_F25_M1/validation-1.txt", TBlockKind::Validation, 64},
                         {"AMD_F25_M1/deep-validation-1.txt", TBlockKind::DeepValidation, 64}};
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.File);
    const std::vector<TStandingsBlock> Blocks = ParseResultsFile(StandingsFixture(Case.File));
    // Fatal, unlike the checks below it: Blocks[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(Blocks.size(), 1u);
    const TStandingsBlock &B = Blocks[0];
    EXPECT_EQ(B.Kind, Case.Kind);
    EXPECT_EQ(B.Entries.size(), Case.Entries);
    EXPECT_EQ(B.Version, "2.7.0");
    EXPECT_EQ(B.Program, "strcomp-bench");
    EXPECT_EQ(B.Settings, "R- Q- O+");
    // The target is derived, not copied: family 0AF is extended family 0A (10) plus base family F
    // (15), which gives F25, and model 01 gives M1.
    EXPECT_EQ(B.Machine.Target, "Blended_SSE2_AMD_F25_M1");
    // Clock and processor counts are not part of the machine.
    EXPECT_EQ(B.Machine.Processor, "AMD EPYC (AuthenticAMD, type 0, family 0AF, model 01, stepping 1)");
    EXPECT_EQ(B.Machine.InstructionSets, "AMD MMX SSE SSE2 SSE3");
    // The clock is kept on the block, beside Machine, so a different reading does not make a
    // different machine.
    EXPECT_DOUBLE_EQ(B.ClockMHz, 2445.4);
    // A SHA-256 digest is 32 bytes, written as two hex digits each.
    EXPECT_EQ(B.Digest.size(), 64u);
  }
  const TStandingsBlock Ranking = ParseResultsFile(StandingsFixture("AMD_F25_M1/ranking-1.txt"))[0];
  EXPECT_EQ(Ranking.Stamp, "01/02/27 02:04:19");
  EXPECT_EQ(Ranking.Entries[0].Entry, "StrComp_ZEB_IA32_6_c");
  EXPECT_EQ(Ranking.Entries[0].Digit, "8");
  // The total is checked against its three parts when read: 35.8 + 29.9 + 35.3 = 101.0.
  EXPECT_DOUBLE_EQ(Ranking.Entries[0].Total, 101.0);
  EXPECT_DOUBLE_EQ(Ranking.Entries[0].IntervalPercent, 4.7);
  const TStandingsBlock Deep = ParseResultsFile(StandingsFixture("AMD_F25_M1/deep-validation-1.txt"))[0];
  EXPECT_FALSE(Deep.Entries[12].Passed);
  EXPECT_EQ(Deep.Entries[12].Entry, "StrComp_BNT_IA32_24_a");
  // rfind from position 0 asks whether Detail starts with this text. The tab inside it shows that
  // Detail keeps several fields of the line, separators included.
  EXPECT_EQ(Deep.Entries[12].Detail.rfind("Wrong order\tpage end", 0), 0u);
  // This build's files: a ranking's place ranges, a profile's points.
  const TStandingsBlock Placed =
      ParseResultsFile(StandingsFixture("AMD_F26_M2/places/StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F26_M2.txt"))[0];
  EXPECT_EQ(Placed.Entries[1].Entry, "StrComp_Vol_IA32_8_c");
  // The range must hold the line's own place: this second entry has place 2, which lies within 1
  // to 7.
  EXPECT_EQ(Placed.Entries[1].PlaceFirst, 1);
  EXPECT_EQ(Placed.Entries[1].PlaceLast, 7);
  const TStandingsBlock Profile =
      ParseResultsFile(StandingsFixture("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt"))[0];
  EXPECT_EQ(Profile.Kind, TBlockKind::Profile);
  EXPECT_EQ(Profile.Machine.Target, "Blended_SSE2_AMD_F26_M2");
  // Profile lines go to Points and leave Entries empty, so code that handles blocks has to look at
  // Kind first.
  EXPECT_TRUE(Profile.Entries.empty());
  ASSERT_EQ(Profile.Points.size(), 1080u);
  EXPECT_EQ(Profile.Points[3].Name, "StrComp_MW_IA32_1_a");
  EXPECT_EQ(Profile.Points[3].Length, 3);
  EXPECT_DOUBLE_EQ(Profile.Points[3].Ns, 3.48);
  EXPECT_DOUBLE_EQ(Profile.Points[3].IntervalPercent, 2.2);
  // A profile written where the decimal separator is a comma reads the same.
  std::string Comma = FixtureText("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt");
  // The first search stops at the line break before the first entry line, so the dots in the
  // header lines stay. Each later turn moves to the next line break, and the inner loop changes
  // the dots up to the end of that line. One character replaces one character, so the positions
  // found stay valid.
  for (size_t At = Comma.find("\r\nStrComp_"); At != std::string::npos; At = Comma.find("\r\n", At + 2))
    for (size_t Dot = Comma.find('.', At + 2); Dot != std::string::npos && Dot < Comma.find("\r\n", At + 2);
         Dot = Comma.find('.', Dot + 1))
      Comma[Dot] = ',';
  const TStandingsBlock FromComma = ParseResultsText(Comma, "comma.txt").at(0);
  ASSERT_EQ(FromComma.Points.size(), 1080u);
  EXPECT_DOUBLE_EQ(FromComma.Points[3].Ns, 3.48);
  // Today's lines keep both sides of the interval ("+a/-b%"); the larger
  // stands for the interval where one figure is stored.
  std::string TwoSided = FixtureText("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt");
  // Turns a field such as "±2.2%" into "+2.2/-0.1%". The 3 bytes replaced are the tab and the two
  // UTF-8 bytes of the sign. The search for '%' must see the text after the first replace, which
  // C++17 guarantees by evaluating the object of a call before its arguments. Each turn removes
  // one match, so the loop ends.
  for (size_t At; (At = TwoSided.find("\t\u00B1")) != std::string::npos;)
    TwoSided.replace(At, 3, "\t+").replace(TwoSided.find('%', At), 1, "/-0.1%");
  const TStandingsBlock FromTwoSided = ParseResultsText(TwoSided, "two-sided.txt").at(0);
  ASSERT_EQ(FromTwoSided.Points.size(), 1080u);
  EXPECT_DOUBLE_EQ(FromTwoSided.Points[3].AbovePercent, 2.2);
  EXPECT_DOUBLE_EQ(FromTwoSided.Points[3].BelowPercent, 0.1);
  EXPECT_DOUBLE_EQ(FromTwoSided.Points[3].IntervalPercent, 2.2);
  // The older one-figure form fills both sides: ±2.2% reads as 2.2 above and 2.2 below.
  EXPECT_DOUBLE_EQ(Profile.Points[3].BelowPercent, 2.2);
}

// Line ends do not change a block's digest; different figures do.
TEST(StandingsBlock, DigestFollowsTheLinesNotTheLineEnds) {
  const std::string Text = FixtureText("AMD_F25_M1/ranking-1.txt");
  std::string Unix = Text;
  for (size_t At; (At = Unix.find("\r\n")) != std::string::npos;) Unix.replace(At, 2, "\n");
  const std::string Digest = ParseResultsText(Text, "r.txt")[0].Digest;
  EXPECT_EQ(ParseResultsText(Unix, "r.txt")[0].Digest, Digest);
  // The first part and the total both rise by 0.1, so the sum still holds (35.9 + 29.9 + 35.3 =
  // 101.1). Changing one alone would get the line refused before there was a digest to compare.
  EXPECT_NE(ParseResultsText(Replaced(Text, "\t35.8\t29.9\t35.3\t101.0", "\t35.9\t29.9\t35.3\t101.1"), "r.txt")[0].Digest,
            Digest);
  // Two blocks in one file, as the program appends them.
  const std::vector<TStandingsBlock> Two = ParseResultsText(Text + FixtureText("AMD_F25_M1/ranking-2.txt"), "r.txt");
  ASSERT_EQ(Two.size(), 2u);
  // A block's digest covers its own lines only, so a block appended after it leaves it unchanged.
  EXPECT_EQ(Two[0].Digest, Digest);
  EXPECT_EQ(Two[1].FirstLine, 68);
}

// Files edited by hand until a figure, a field or a line break no longer
// fits are refused whole, naming the line and the reason.
TEST(StandingsBlock, RefusesHandBrokenFilesNamingLineAndReason) {
  const std::string Ranking = FixtureText("AMD_F25_M1/ranking-1.txt");
  const std::string Validation = FixtureText("AMD_F25_M1/validation-1.txt");
  const std::string Deep = FixtureText("AMD_F25_M1/deep-validation-1.txt");
  const std::string Placed = FixtureText("AMD_F26_M2/places/StrComp_2.7.0_Ranking_Blended_SSE2_AMD_F26_M2.txt");
  // All the fields a ranking with places adds to its first entry. Taking them out together leaves
  // a line that is valid by itself, so the refusal comes from its disagreement with the block's
  // other lines.
  const std::string FirstPlace = "\t1-4\t3.08/30.79/3.06 ns\t8.0/79.9/7.9 cycles";
  const std::string Profile = FixtureText("AMD_F26_M2/profile/StrComp_2.7.0_Profile_Blended_SSE2_AMD_F26_M2.txt");
  struct TCase {
    const char *What;
    std::string Text;
    // Counted from 1; 0 where the fault belongs to the text as a whole and not to one line.
    int Line;
    const char *Reason;
  };
  const TCase Cases[] = {
      {"a total that is not the sum", Replaced(Ranking, "\t101.0\t", "\t111.0\t"), 3, "not a ranking line"},
      {"a line broken in two", Replaced(Ranking, "\t29.8\t36.1\t101.7", "\t29.8\r\n36.1\t101.7"), 4,
       "not a ranking line"},
      {"two lines joined", Replaced(Ranking, "%\r\nStrComp_ZEB_IA32_6_b", "%StrComp_ZEB_IA32_6_b"), 3,
       "not a ranking line"},
      {"a place field of no defined form", Replaced(Ranking, "\xC2\xB1" "4.7%", "\xC2\xB1" "4.7%\t1-3"), 3,
       "not a ranking line"},
      {"a place range that leaves out its own line", Replaced(Placed, "\t1-4\t3.08", "\t2-4\t3.08"), 3,
       "does not hold the line's own place 1 of 64"},
      {"a place range beyond the block", Replaced(Placed, "\t1-4\t3.08", "\t1-65\t3.08"), 3,
       "does not hold the line's own place"},
      {"one line without the places of the others", Replaced(Placed, FirstPlace, ""), 3,
       "without the place range the block's other lines have"},
      {"a profile's cost with a letter", Replaced(Profile, "\t0:0\t2.70\t7.0\t", "\t0:0\t2.7O\t7.0\t"), 3,
       "not a profile line"},
      {"a profile's offsets of no grid", Replaced(Profile, "\tdiffer\t0:0\t2.70", "\tdiffer\t0:2\t2.70"), 3,
       "not a profile line"},
      {"a figure with a letter", Replaced(FixtureText("AMD_F25_M1/benchmark-1.txt"), "\t17\t23\t20\t60", "\t17\t2x\t20\t60"),
       3, "not a benchmark line"},
      {"header line 2 missing", Replaced(Ranking, "OS: \"", "OS \""), 2, "second header line"},
      {"a clock that is no number", Replaced(Ranking, "2445.4 MHz", "fast MHz"), 2, "second header line"},
      {"a verdict of no kind", Replaced(Validation, "\t0\tPassed", "\t0\tPassd"), 3, "not a validation line"},
      {"a deep failure without its case", Replaced(Deep, "\tWrong order\tpage end", "\tWrong order page end"), 15,
       "not a deep validation line"},
      {"text before the first block", "notes\r\n" + Ranking, 1, "outside any block"},
      {"a header alone", Ranking.substr(0, Ranking.find("\r\n") + 2), 2, "second header line"},
      {"a block without entries", Ranking.substr(0, Ranking.find("StrComp_")) + "\r\n", 1, "holds no entry line"},
      {"no block at all", "\r\n\r\n", 0, "holds no results block"},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.What);
    try {
      ParseResultsText(Case.Text, "hand.txt");
      // Reached only if the text was accepted. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const EResultsFileRefused &Refused) {
      EXPECT_EQ(Refused.FileName, "hand.txt");
      EXPECT_EQ(Refused.Line, Case.Line);
      // A part of the reason is enough, so the message may carry more detail, such as the place
      // and the block's size.
      EXPECT_NE(Refused.Reason.find(Case.Reason), std::string::npos) << Refused.Reason;
    }
  }
}

// The target comes from the header lines; where they cannot decide it (no
// SSE), from the file's name; otherwise the file is refused.
TEST(StandingsBlock, TargetFromTheHeaderLinesOrTheFileName) {
  struct TCase {
    const char *Processor;
    const char *Sets;
    const char *FileName;
    const char *Target;  // "" refused
  };
  // Neighbouring rows isolate what decides. The two rows of family 00F, model 2B differ only in
  // SSE3, which separates AMD_64X2 from AMD_64. The last two rows share a processor with MMX
  // alone, so only the file name can give a target, and "r.txt" gives none.
  const TCase Cases[] = {
      {"AMD EPYC (AuthenticAMD, type 0, family 0AF, model 01, stepping 1)", "AMD MMX SSE SSE2 SSE3", "r.txt",
       "Blended_SSE2_AMD_F25_M1"},
      {"AuthenticAMD, type 0, family 00F, model 2B, stepping 1", "AMD MMX SSE SSE2 SSE3", "r.txt", "AMD_64X2"},
      {"AuthenticAMD, type 0, family 00F, model 2B, stepping 1", "AMD MMX SSE SSE2", "r.txt", "AMD_64"},
      {"Intel Pentium M [Dothan] (GenuineIntel, type 0, family 6, model D, stepping 8)", "Intel MMX SSE SSE2", "r.txt",
       "Dothan"},
      {"GenuineIntel, type 0, family 6, model 8, stepping 3", "Intel MMX SSE", "r.txt", "Blended_SSE_Intel_F6_M8"},
      {"GenuineIntel, type 0, family 5, model 4, stepping 3", "Intel MMX", "StrComp_2.7.0_Ranking_Blended_MMX_Intel_F5_M4.txt",
       "Blended_MMX_Intel_F5_M4"},
      {"GenuineIntel, type 0, family 5, model 4, stepping 3", "Intel MMX", "r.txt", ""},
  };
  const std::string Ranking = FixtureText("AMD_F25_M1/ranking-1.txt");
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.Processor);
    // Only the header's processor and instruction sets are swapped; the entry lines stay those of
    // a valid ranking, so a refusal can come only from the target.
    std::string Text = Replaced(Ranking, "AMD EPYC (AuthenticAMD, type 0, family 0AF, model 01, stepping 1)", Case.Processor);
    Text = Replaced(Text, "AMD MMX SSE SSE2 SSE3", Case.Sets);
    if (*Case.Target == 0) {
      EXPECT_THROW(ParseResultsText(Text, Case.FileName), EResultsFileRefused);
    } else {
      EXPECT_EQ(ParseResultsText(Text, Case.FileName)[0].Machine.Target, Case.Target);
    }
  }
}
