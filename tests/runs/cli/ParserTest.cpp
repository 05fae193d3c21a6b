// The parser's rules on a small table of its own: letters, values, pairs,
// repeats, companions (one of several), commands of their own and options
// that end the parsing.

#include <gtest/gtest.h>

#include "runs/cli/CommandLine.h"

namespace {

using K = TOptionKind;

// Serves as the check column of --out: it returns quietly for a good value and throws for a bad
// one, so "ab" passes and "abc", with length 3, is a mistake. The second constructor argument is
// the option that the error's Option() gives back.
void CheckEven(const std::string &Option, const std::string &Value) {
  if (Value.size() % 2 != 0) throw EUsageError(Option + " wants an even length", Option);
}

// The column after the help key names the companions, with "|" between alternatives. The first
// bool lets an option repeat, as --tag does; the second makes it a command of its own, as --draw
// is. The trailing true on --help ends the parsing.
const std::vector<TOption> Table = {
    {"-B", K::Letter, "", "run", nullptr, false, false, {}, nullptr},
    {"--rank", K::Flag, "", "rank", nullptr, false, false, {}, nullptr},
    {"--out", K::Value, "FILE", "out", "-B|--rank", false, false, {}, CheckEven},
    {"--tag", K::Value, "T", "tag", nullptr, true, false, {}, nullptr},
    {"--draw", K::Pair, "IN OUT", "draw", nullptr, false, true, {}, nullptr},
    {"--size", K::Value, "N", "size", "--draw", false, false, {}, CheckPositiveNumber},
    {"--help", K::Flag, "", "help", nullptr, false, false, {}, nullptr, true},
};

// Returns the error's text, or a text that no row expects, so a line accepted by accident shows up
// as a mismatch. Other exception types are not caught and fail the test.
std::string MistakeOf(const std::vector<std::string> &Arguments) {
  try {
    ParseCommandLine(Arguments, Table);
  } catch (const EUsageError &Error) {
    return Error.what();
  }
  return "no mistake";
}

}  // namespace

TEST(CommandLineParser, ReadsWhatTheTableAllows) {
  // "/b" is read as -B, since letters go by either prefix and either case. "-Bx" is no letter with
  // a value attached, so it joins "x" among the unknown arguments without an error.
  const TCommandLine Line = ParseCommandLine({"x", "/b", "--out=ab", "--tag", "t1", "--tag=t2", "-Bx"}, Table);
  EXPECT_TRUE(Line.Has("-B"));
  EXPECT_FALSE(Line.Has("--rank"));
  EXPECT_EQ(Line.Value("--out"), "ab");
  EXPECT_EQ(Line.Values("--tag"), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(Line.Unknown(), (std::vector<std::string>{"x", "-Bx"}));
  // Either companion will do.
  EXPECT_EQ(ParseCommandLine({"--rank", "--out", "cd"}, Table).Value("--out"), "cd");
  const TCommandLine Draw = ParseCommandLine({"--draw", "a", "b", "--size=3"}, Table);
  EXPECT_EQ(Draw.Values("--draw"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Draw.Value("--size"), "3");
  // An option that ends the parsing leaves the mistakes around it alone.
  const TCommandLine Help = ParseCommandLine({"--out", "--help", "--draw"}, Table);
  EXPECT_TRUE(Help.Has("--help"));
  // --out stands here without its value, which would be a mistake on its own; it is not recorded
  // as given either.
  EXPECT_FALSE(Help.Has("--out"));
}

TEST(CommandLineParser, NamesTheFirstMistake) {
  // Messages are compared whole, not by a part. A missing value is reported ahead of a missing
  // companion: in "--out /B" the "/B" is not taken as the value. An extra argument after --draw is
  // an error, though beside -B it would only be collected as unknown.
  const struct {
    std::vector<std::string> Arguments;
    const char *Message;
  } Cases[] = {
      {{"-B", "--out"}, "--out needs a value (--out FILE)"},
      {{"-B", "--out", "-x"}, "--out needs a value (--out FILE)"},
      {{"--out", "/B"}, "--out needs a value (--out FILE)"},
      {{"-B", "--out=abc"}, "--out wants an even length"},
      {{"-B", "--out=ab", "--out=cd"}, "--out may be given only once"},
      {{"--out=ab"}, "--out needs -B or --rank"},
      {{"--rank=1"}, "--rank takes no value"},
      {{"--draw", "a"}, "--draw needs two values (--draw IN OUT)"},
      {{"--draw=a", "b"}, "--draw takes its two values as separate arguments (--draw IN OUT)"},
      {{"--draw", "a", "b", "-B"}, "--draw does not go with -B"},
      {{"--draw", "a", "b", "c"}, "--draw does not take the argument \"c\""},
      {{"--size", "2"}, "--size needs --draw"},
      {{"--draw", "a", "b", "--size", "0"}, "--size needs a number from 1 on, not \"0\""},
  };
  for (const auto &Case : Cases)
    EXPECT_EQ(MistakeOf(Case.Arguments), Case.Message) << ::testing::PrintToString(Case.Arguments);
}

TEST(CommandLineParser, UnknownArgumentsAreRefusedOnlyWhenAsked) {
  // With no table passed, the program's own option table applies. Parsing alone accepts both
  // arguments; the refusal is a separate step, and its message names the first of them only.
  const TCommandLine Line = ParseCommandLine({"--deep-validat", "/X"});
  try {
    RefuseUnknownArguments(Line.Unknown(), "why");
    ADD_FAILURE() << "accepted";
  } catch (const EUsageError &Error) {
    EXPECT_STREQ(Error.what(), "unknown argument \"--deep-validat\" (did you mean --deep-validate?); why");
    EXPECT_EQ(Error.Option(), "--deep-validate");
  }
  // "/v" is a known letter, so the list of unknown arguments is empty, and an empty list is
  // accepted.
  EXPECT_NO_THROW(RefuseUnknownArguments(ParseCommandLine({"-B", "/v"}).Unknown(), "why"));
  EXPECT_EQ(UsageHint("--with"),
            "Usage: strcomp-bench --candidate FILE.o[:SYMBOL] --only --with CANDIDATE  (strcomp-bench --help lists every "
            "option)");
  EXPECT_EQ(UsageHint(""), "Usage: strcomp-bench [-C] [-B | -V] [OPTION ...]  (strcomp-bench --help lists every option)");
  // An option that goes with one of several names them all, not the first alone.
  EXPECT_EQ(UsageHint("--json"),
            "Usage: strcomp-bench {-B | --rank | --profile} --json FILE  (strcomp-bench --help lists every option)");
}
