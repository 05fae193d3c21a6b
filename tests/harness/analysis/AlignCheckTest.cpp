// Which copies of one candidate share an offset: AlignClash on report lines.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/analysis/AlignCheck.h"

namespace {

// Clash holds the base name of the candidate whose copies share an offset, or nullopt if none do.
struct TClashCase {
  const char *What;
  std::vector<std::string> Lines;
  std::optional<std::string> Clash;
};

void PrintTo(const TClashCase &Case, std::ostream *Out) { *Out << Case.What; }

class AlignClashTest : public ::testing::TestWithParam<TClashCase> {};

// Comparing the optionals directly checks both whether a clash was found and which candidate it
// names.
TEST_P(AlignClashTest, FindsTwoCopiesAtOneOffset) { EXPECT_EQ(AlignClash(GetParam().Lines), GetParam().Clash); }

// In "shared digit" the copies b and c both have 4, so X_1 is reported. X_1 and Y_2 both clash in
// the fourth case, and the later one is returned. A clash needs two different names: X_1_a listed
// twice at 0 is one copy measured again, and the same holds for Alpha.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignClashTest,
    ::testing::Values(TClashCase{"empty", {}, std::nullopt},
                      TClashCase{"four offsets", {"X_1_a\t0", "X_1_b\t4", "X_1_c\t8", "X_1_d\tC"}, std::nullopt},
                      TClashCase{"shared digit", {"X_1_a\t0", "X_1_b\t4", "X_1_c\t4", "X_1_d\tC"}, std::string("X_1")},
                      TClashCase{"last failing line wins",
                                 {"X_1_a\t0", "X_1_b\t0", "Y_2_a\t8", "Y_2_b\t8", "Z_3_a\t0", "Z_3_b\t4"},
                                 std::string("Y_2")},
                      TClashCase{"benchmark lines count by their second field",
                                 {"X_1_a\t4\t10\t20\t30\t60", "X_1_b\t4"},
                                 std::string("X_1")},
                      TClashCase{"a repeated result of one copy is no clash",
                                 {"X_1_a\t0\t10\t20\t30\t60", "X_1_a\t0", "X_1_b\t4", "X_1_c\t8", "X_1_d\tC"},
                                 std::nullopt},
                      TClashCase{"no underscore: the whole name", {"Alpha\t4", "Alpha\t4", "Alphb\t4"}, std::nullopt}),
    [](const ::testing::TestParamInfo<TClashCase> &Info) {
      std::string Name;
      // Google Test does not accept spaces or colons in test names, so "four offsets" becomes
      // "four_offsets". The cast keeps negative char values away from isalnum, where they are
      // undefined.
      for (const char *P = Info.param.What; *P; ++P) Name += std::isalnum(static_cast<unsigned char>(*P)) ? *P : '_';
      return Name;
    });

}  // namespace
