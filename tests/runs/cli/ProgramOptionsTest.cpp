// The program's typed options, made once from a parsed command line: every
// field from its option, the classic switches in their "/" forms, and the
// arguments that are no option kept in order.

#include "runs/cli/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/cli/UsageError.h"

namespace {

// The comma goes in front of a value once Text holds something, so {"x", "y"} gives "x,y". A
// leading empty value leaves no trace: {"", "a"} gives "a".
std::string Joined(const std::vector<std::string> &Values) {
  std::string Text;
  for (const std::string &Value : Values) Text += (Text.empty() ? "" : ",") + Value;
  return Text;
}

// The switch has no default, which lets a compiler warn about an enumerator without a case; the
// return after it covers values outside the enumeration.
const char *AxisName(TChartAxis Axis) {
  switch (Axis) {
    case TChartAxis::Linear: return "linear";
    case TChartAxis::Logarithmic: return "log";
    case TChartAxis::Relative: return "relative";
  }
  return "?";
}

// The fields that differ from a line without arguments, in declaration order.
std::string Described(const TProgramOptions &Options) {
  // Fields at their defaults add nothing, so a matching text also shows that no other field listed
  // here changed. An explicit "--axis linear" therefore reads the same as no --axis. A new field
  // needs its own line here, or the tests won't notice it.
  std::vector<std::string> Parts;
  // Given is set by any argument, known or not: a line of unknown words alone still describes as
  // "given".
  if (Options.Given) Parts.push_back("given");
  if (Options.Help) Parts.push_back("help");
  if (Options.Version) Parts.push_back("version");
  if (Options.Chart) Parts.push_back("chart:" + Options.Drawing.Results + "," + Options.Drawing.Picture);
  if (Options.Drawing.Block != 0) Parts.push_back("block:" + std::to_string(Options.Drawing.Block));
  if (Options.Drawing.Axis != TChartAxis::Linear) Parts.push_back(std::string("axis:") + AxisName(Options.Drawing.Axis));
  if (Options.Batch.DeleteResults) Parts.push_back("C");
  if (Options.Batch.BenchmarkAll) Parts.push_back("B");
  if (Options.Batch.ValidateAll) Parts.push_back("V");
  if (Options.DeepValidate) Parts.push_back("deep");
  if (Options.Rank) Parts.push_back("rank");
  if (!Options.JsonFile.empty()) Parts.push_back("json:" + Options.JsonFile);
  if (!Options.Candidate.Candidate.empty()) Parts.push_back("candidate:" + Options.Candidate.Candidate);
  if (Options.Candidate.Only) Parts.push_back("only");
  if (!Options.Candidate.With.empty()) Parts.push_back("with:" + Joined(Options.Candidate.With));
  if (Options.Jobs != 0) Parts.push_back("jobs:" + std::to_string(Options.Jobs));
  if (!Options.Unknown.empty()) Parts.push_back("unknown:" + Joined(Options.Unknown));
  std::string Text;
  for (const std::string &Part : Parts) Text += (Text.empty() ? "" : " ") + Part;
  return Text;
}

}  // namespace

TEST(ProgramOptions, EveryFieldFromItsOption) {
  // Some rows hold rules that are easy to miss. Letters can't be combined, so "-BV" is unknown.
  // The candidate row names StrComp_Vol_IA32_8 twice, and With keeps it once, at its first place.
  // With --help, even the -B before it is dropped, leaving "given help".
  const struct {
    std::vector<std::string> Arguments;
    const char *Options;
  } Cases[] = {
      {{}, ""},
      {{"/b"}, "given B"},
      {{"-b", "/C", "/v"}, "given C B V"},
      {{"x", "-v", "y", "/c"}, "given C V unknown:x,y"},
      // Neither a letter nor a long option of the table: kept, in order.
      {{"B", "/Bench", "--B", "-", "/", "-BV", "file.txt", "/X"}, "given unknown:B,/Bench,--B,-,/,-BV,file.txt,/X"},
      {{"--deep-validat", "--rank", "--json=r.json", "--deep-validate"}, "given deep rank json:r.json unknown:--deep-validat"},
      {{"-V", "--jobs", "4", "-B", "--json", "b.json"}, "given B V json:b.json jobs:4"},
      {{"--candidate", "m.o:StrComp_M", "--only", "--with", "StrComp_Vol_IA32_8", "--with=StrComp_Vol_IA32_8", "--with",
        "StrComp_RTL_IA32_1"},
       "given candidate:m.o:StrComp_M only with:StrComp_Vol_IA32_8,StrComp_RTL_IA32_1"},
      {{"--chart", "r.txt", "o.svg", "--block=2", "--axis", "relative"}, "given chart:r.txt,o.svg block:2 axis:relative"},
      {{"--chart", "r.txt", "o.png", "--axis=log"}, "given chart:r.txt,o.png axis:log"},
      // An option that ends the parsing leaves the rest alone.
      {{"-B", "--bogus", "--help"}, "given help"},
      {{"--version", "-V"}, "given version"},
      // Before Qt takes its own options they are unknown arguments.
      {{"-platform", "offscreen", "-V"}, "given V unknown:-platform,offscreen"},
  };
  // Each row goes through the whole path, from raw arguments to typed options and then to text, so
  // one string comparison covers all the described fields.
  for (const auto &Case : Cases)
    EXPECT_EQ(Described(ParseProgramOptions(Case.Arguments)), Case.Options) << ::testing::PrintToString(Case.Arguments);
}

TEST(ProgramOptions, AMistakeIsTheParsersUsageError) {
  // The three lines fail for different reasons: a value is missing, the companions of --with are
  // missing, and 0 is below the smallest number of workers.
  EXPECT_THROW(ParseProgramOptions({"-B", "--json"}), EUsageError);
  EXPECT_THROW(ParseProgramOptions({"--with", "StrComp_Vol_IA32_8"}), EUsageError);
  EXPECT_THROW(ParseProgramOptions({"-V", "--jobs=0"}), EUsageError);
}

TEST(ProgramOptions, TheArgumentsAreWhatFollowsTheProgramName) {
  const char *Argv[] = {"prog", "-B", "file.txt"};
  EXPECT_EQ(ArgumentsAfterProgramName(3, Argv), (std::vector<std::string>{"-B", "file.txt"}));
  // The count sets the end, not the array: with 1 the two further entries of Argv are left out.
  EXPECT_TRUE(ArgumentsAfterProgramName(1, Argv).empty());
}
