// The deep validation's verdict texts and a minimised counterexample.
#include "harness/deep/DeepValidation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/harness/deep/Mutants.h"

// A wrong order is printed as small as still fails: no bytes around the
// strings, the strings cut two characters behind their first difference.
TEST(DeepValidation, AWrongOrderIsMinimised) {
  const TDeepVerdict Verdict = DeepValidate(WrongPast300, 2000);
  ASSERT_EQ(Verdict.Class, TDeepClass::WrongOrder) << CounterexampleText(Verdict);
  const std::size_t At = FirstDifference(Verdict.Case.S[0].Bytes, Verdict.Case.S[1].Bytes);
  EXPECT_GE(At, 300u);
  EXPECT_LE(Verdict.Case.S[0].Bytes.size(), At + 2) << CounterexampleText(Verdict);
  EXPECT_TRUE(Verdict.Case.S[0].After.empty() && Verdict.Case.S[1].After.empty()) << CounterexampleText(Verdict);
  EXPECT_EQ(DeepReplay(WrongPast300, CounterexampleText(Verdict)).Result, Verdict.Result);
}

TEST(DeepVerdict, PiecesShowEveryByte) {
  struct TTextCase {
    std::string Bytes;
    long Origin;
    const char *Shown;
  } const Texts[] = {
      {"", 0, "\"\""},
      {std::string("a\"b\\c\x01\x7F\x80\xFF", 9), 0, "\"a\\\"b\\\\c\\x01\\x7F\\x80\\xFF\""},
      {std::string(40, 'a') + "XYZ", 0, "[40 x \"a\"] + \"XYZ\""},
      {"ab" + std::string(20, '\0'), 0, "\"ab\" + [20 x \"\\x00\"]"},
  };
  for (const TTextCase &Case : Texts) EXPECT_EQ(PiecesText(Case.Bytes, Case.Origin), Case.Shown);
  TDeepVerdict Passed;
  EXPECT_EQ(DeepVerdictLine("StrComp_X_a", '8', Passed), "StrComp_X_a\t8\tDeep Passed");
}
