// The reference candidate StrComp_RTL_IA32_1: its values and its scan of P2.
#include <gtest/gtest.h>

#include <string>

#include "base/contract/StrCompContract.h"
#include "platform/FaultGuard.h"
#include "tests/support/GuardedPages.h"

extern "C" int STRCOMP_CALL StrComp_RTL_IA32_1_a(const char *P1, const char *P2);
extern "C" int STRCOMP_CALL StrComp_RTL_IA32_1_b(const char *P1, const char *P2);
extern "C" int STRCOMP_CALL StrComp_RTL_IA32_1_c(const char *P1, const char *P2);
extern "C" int STRCOMP_CALL StrComp_RTL_IA32_1_d(const char *P1, const char *P2);

namespace {
const TStrCompFunction Copies[] = {StrComp_RTL_IA32_1_a, StrComp_RTL_IA32_1_b, StrComp_RTL_IA32_1_c,
                                   StrComp_RTL_IA32_1_d};
}

TEST(ReferenceCandidate, DifferenceOfTheStopPair) {
  const struct { const char *P1, *P2; int Expected; } Cases[] = {
      {"abc", "abd", -1}, {"abd", "abc", 1}, {"ab", "abc", -99}, {"abc", "ab", 99},
      {"a", "", 97},      {"", "a", -97},    {"", "", 0},        {"\x80", "\x7F", 1},
      {"\xFF", "\x01", 254}, {"\x01", "\xFF", -254}, {"same", "same", 0}};
  for (TStrCompFunction Copy : Copies)
    for (const auto &Case : Cases) {
      std::string A = std::string(Case.P1) + '\0', B = std::string(Case.P2) + '\0';
      EXPECT_EQ(Copy(A.c_str(), B.c_str()), Case.Expected) << '"' << Case.P1 << "\" vs \"" << Case.P2 << '"';
    }
}

TEST(ReferenceCandidate, ScansAllOfP2BeforeComparing) {
  TGuardedPage Page;
  const std::string P1 = "x";
  // P2 runs unterminated into the inaccessible page: the scan faults even
  // though the strings differ at position 0.
  const char *Unterminated = Page.Unterminated(std::string(1000, 'a'));
  EXPECT_THROW(RunGuarded([&] { StrComp_RTL_IA32_1_a(P1.c_str(), Unterminated); }), EProcessorFault);

  // Terminated, the 1,000 characters are read to the end and the first pair
  // decides.
  const char *Terminated = Page.AtEnd(std::string(1000, 'a'), 0);
  int Result = 0;
  RunGuarded([&] { Result = StrComp_RTL_IA32_1_a(P1.c_str(), Terminated); });
  EXPECT_EQ(Result, 'x' - 'a');
}
