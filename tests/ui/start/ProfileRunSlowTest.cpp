// The built program started with --profile in a temporary folder: a short
// profile of one candidate and the C library's strcmp, its file, its
// summary, its export and its block in a standings store.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "candidates/table/CandidateOfEntry.h"
#include "runs/files/ProfileBlock.h"
#include "runs/files/ResultsFile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileBytes.h"
#include "tests/ui/start/ResultsFileForms.h"

// One child run supplies everything checked here, so the run must end with status 0 before its
// outputs are read. The log is checked for fixed phrases first, then the results file line by
// line. That file is loaded again as a block and its curves are computed anew, which ties the
// table printed in the log to the data on disk. The JSON export is counted last against the same
// number of points.
TEST(ProfileRunEndToEnd, ProfilesIntoItsFileSaysWhereEachWinsAndExportsEveryPoint) {
  TProgramFolder Scratch{"strcomp_profile"};
  TChildProgram Child(Scratch.Path.string(), {"--profile", "--profile-budget", "1", "--profile-of",
                                              "StrComp_Vol_IA32_8", "--json", "profile.json", "--store", "s.sqlite"});
  ASSERT_EQ(Child.Wait(), 0) << ReadBytes(Child.LogFile());
  const std::string Output = ReadBytes(Child.LogFile());
  EXPECT_NE(Output.find("Where each wins (cost per call"), std::string::npos) << Output;
  EXPECT_NE(Output.find("  differ 0:-7   0"), std::string::npos) << Output;
  EXPECT_NE(Output.find("libc_strcmp is the C library's strcmp through a thunk"), std::string::npos) << Output;
  EXPECT_NE(Output.find("the block is stored in the standings store"), std::string::npos) << Output;

  const std::string FileName = ProfileFileNameFor("2.7.0", ThisMachineTag());
  const std::vector<std::string> Lines = SplitTextLines(ReadBytes(Scratch.Path / FileName));
  // Two header lines, 720 result lines and the empty string after the last line end: 723 in all.
  // The block and the export below must give the same 720.
  ASSERT_EQ(Lines.size(), 2u + 2 * 360 + 1);
  EXPECT_NE(Lines[0].find("\" profile version 2.7.0 with compiler settings"), std::string::npos) << Lines[0];
  // Either decimal separator is accepted, and the second offset may be negative, as in "0:-7".
  const std::regex Line("(StrComp_Vol_IA32_8_[abcd]|libc_strcmp)\t\\d+\t(differ|equal)\t\\d+:-?\\d+\t\\d+[.,]\\d\\d\t"
                        "\\d+[.,]\\d\t\\+\\d+[.,]\\d\\d?/-\\d+[.,]\\d\\d?%");
  for (std::size_t I = 2; I + 1 < Lines.size(); ++I) EXPECT_TRUE(std::regex_match(Lines[I], Line)) << Lines[I];
  const TProfileBlock Block = LoadProfileBlock((Scratch.Path / FileName).string(), 0);
  EXPECT_EQ(Block.Lines.size(), 720u);
  // The chart of the file finds each table the run printed.
  std::vector<TCurvePoint> Curves = ProfileCurvePoints(Block);
  for (TCurvePoint &Point : Curves) Point.Name = CandidateOfEntry(Point.Name);
  for (const TCurvePanel &Panel : ProfileCurves(Curves, TCurveScale::Cost)) {
    // The labels are padded to the printed column widths, 6 and 5. "differ" and "0:-7" give "
    // differ 0:-7   " before the winners, the row start looked for in the log above.
    std::string Layout = LayoutLabel(Panel.Layout);
    std::string Offsets = AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(Panel.Alignment)]);
    Layout.resize(6, ' ');
    Offsets.resize(5, ' ');
    EXPECT_NE(Output.find("  " + Layout + " " + Offsets + "  " + Panel.Winners + "\n"), std::string::npos)
        << Panel.Winners << "\n" << Output;
  }

  std::ifstream In(Scratch.Path / "profile.json");
  const nlohmann::json Document = nlohmann::json::parse(In);
  int Points = 0;
  // Counting only the median rows takes each point once, whatever other rows the export holds for
  // it.
  for (const nlohmann::json &Run : Document.at("benchmarks"))
    if (Run.at("run_type") == "aggregate" && Run.at("aggregate_name") == "median") ++Points;
  EXPECT_EQ(Points, 720);
  EXPECT_TRUE(Document.at("context").contains("strcmp_thunk_ns"));
}
