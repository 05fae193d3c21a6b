// --candidate, --only and --with: their values and their mistakes.
#include "runs/cli/CandidateSwitches.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "runs/cli/OnlyRun.h"
#include "runs/cli/ProgramOptions.h"
#include "tests/support/ErrorOf.h"

TEST(CandidateSwitches, ValuesAndMistakes) {
  const TCandidateSwitches Full =
      ParseProgramOptions({"-V", "--candidate", "a/b:c.o:StrComp_X", "--only", "--with=StrComp_Vol_IA32_8", "--with",
                           "StrComp_RTL_IA32_1", "--with", "StrComp_Vol_IA32_8"})
          .Candidate;
  EXPECT_EQ(Full.Candidate, "a/b:c.o:StrComp_X");
  EXPECT_TRUE(Full.Only);
  // StrComp_Vol_IA32_8 was given twice and is kept once, at its first place. Both spellings,
  // --with=NAME and --with NAME, feed the same list.
  EXPECT_EQ(Full.With, (std::vector<std::string>{"StrComp_Vol_IA32_8", "StrComp_RTL_IA32_1"}));
  // The vectors are compared in order, so the entries must follow the order of the names and not
  // be sorted by number.
  EXPECT_EQ(OnlyRunEntries(Full.With), (std::vector<int>{64, 65, 66, 67, 48, 49, 50, 51, 0, 1, 2, 3}));

  // Each message is looked for as a part of the error's text, so the program may add to it, such
  // as the usage in brackets.
  const struct {
    std::vector<std::string> Arguments;
    const char *Message;
  } Mistakes[] = {
      {{"--candidate"}, "--candidate needs a value"},
      {{"--candidate="}, "--candidate needs a value"},
      {{"--candidate", "a.o", "--candidate", "b.o"}, "--candidate may be given only once"},
      {{"--only"}, "--only needs --candidate"},
      {{"--candidate", "a.o", "--with", "StrComp_Vol_IA32_8"}, "--with needs --only"},
      {{"--candidate", "a.o", "--only", "--with", "StrComp_Vol_IA32_8_a"}, "no such built-in candidate"},
  };
  for (const auto &Mistake : Mistakes)
    EXPECT_NE(ErrorOf([&] { ParseProgramOptions(Mistake.Arguments); }).find(Mistake.Message), std::string::npos)
        << Mistake.Message;

  // Shared by all the cases, so a split must also clear what the last one left: "odd:name.o"
  // follows a case with a symbol and must end with an empty one.
  std::string File, Symbol;
  // Exists says whether the whole value names a file; then it is not split, as with "odd:name.o".
  // Otherwise the text after the colon becomes the symbol, unless it is empty ("mine.o:") or holds
  // a slash ("dir:x/mine.o"), where the value stays whole.
  const struct {
    const char *Value;
    bool Exists;
    const char *File, *Symbol;
  } Values[] = {{"mine.o", false, "mine.o", ""},
                {"mine.o:StrComp_Mine", false, "mine.o", "StrComp_Mine"},
                {"odd:name.o", true, "odd:name.o", ""},
                {"dir:x/mine.o", false, "dir:x/mine.o", ""},
                {"mine.o:", false, "mine.o:", ""}};
  for (const auto &Case : Values) {
    SplitCandidateSpec(Case.Value, Case.Exists, File, Symbol);
    EXPECT_EQ(File, Case.File) << Case.Value;
    EXPECT_EQ(Symbol, Case.Symbol) << Case.Value;
  }
}
