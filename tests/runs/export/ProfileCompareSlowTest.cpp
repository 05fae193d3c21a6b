// Google Benchmark's compare.py on two exports of real profiles, point by
// point.
#include <gtest/gtest.h>

#include "runs/commands/ProfileCommand.h"
#include "runs/export/ProfileJson.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ProgramFolder.h"

namespace {

const char *const ComparePy = "/usr/bin/python3 /usr/share/benchmark/compare.py";

TProfileResult SmallProfile() {
  const std::vector<TCandidateEntry> Entries = ProfileEntryList({"StrComp_Vol_IA32_8"}, true);
  TProfileSettings Settings = ProfileSettingsFor(0, false, Entries);
  // Overrides the points chosen by ProfileSettingsFor with three, which cover both layouts and
  // three alignments.
  Settings.Points = {{0, TProfileLayout::Differ, 0}, {64, TProfileLayout::Differ, 1}, {4096, TProfileLayout::Equal, 5}};
  // compare.py recommends nine or more repetitions for its U test and prints a warning below that;
  // ten rounds stay clear of it.
  Settings.MinRounds = 10;
  Settings.Estimator.Replicates = 20;
  return ProfileEntries(Entries, Settings);
}

}  // namespace

TEST(ProfileCompare, TwoProfileExportsCompareAtEveryPointWithoutTooFewRepetitions) {
  const TProgramFolder Scratch("profile_compare_test");
  const std::string A = (Scratch.Path / "A.json").string(), B = (Scratch.Path / "B.json").string();
  WriteProfileJson(A, SmallProfile());
  WriteProfileJson(B, SmallProfile());
  int Status = -1;
  const std::string Table =
      CommandOutput(std::string(ComparePy) + " --no-color benchmarks " + A + " " + B + " 2>&1", &Status);
  ASSERT_EQ(Status, 0) << Table;
  EXPECT_EQ(Table.find("repetitions recommended"), std::string::npos) << Table;
  // The leading line break and the trailing blank make each name match a whole first column. The
  // last one is the third point: its alignment 5 is written as 0:-7, and the equal layout adds
  // "/equal".
  for (const char *Row : {"StrComp_Vol_IA32_8/len:0/align:0:0_pvalue ", "StrComp_Vol_IA32_8/len:64/align:0:1_pvalue ",
                          "libc_strcmp/len:4096/align:0:-7/equal_pvalue "})
    EXPECT_NE(Table.find(std::string("\n") + Row), std::string::npos) << Row << " not in\n" << Table;
}
