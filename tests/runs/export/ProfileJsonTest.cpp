/*
 * Checks the JSON export of a profile on a sample result: how a point is named and which records
 * it gets. The records run entry by entry and point by point, ten iterations and then four
 * aggregates, with the failure at the very end. The fixed indices in the test rest on that order.
 */
#include "runs/export/ProfileJson.h"

#include <gtest/gtest.h>

#include "support/ProfileResultSample.h"

using json = nlohmann::ordered_json;

TEST(ProfileJson, OneBenchmarkPerEntryAndPointNamedByCandidateLengthAndAlignment) {
  EXPECT_EQ(ProfilePointName("StrComp_X", {64, TProfileLayout::Differ, 1}), "StrComp_X/len:64/align:0:1");
  EXPECT_EQ(ProfilePointName("StrComp_X", {0, TProfileLayout::Equal, 5}), "StrComp_X/len:0/align:0:-7/equal");

  const json Document = ProfileJson(SampleProfileResult(), TBenchmarkContext{});
  EXPECT_EQ(Document["context"]["strcmp_thunk_ns"], 2.0);
  EXPECT_EQ(Document["context"]["times_at_mhz"], 2500.0);
  const json &Benchmarks = Document["benchmarks"];
  // Two entries × four points × (ten records + four aggregates), one failure.
  ASSERT_EQ(Benchmarks.size(), 2u * 4 * 14 + 1);
  const json &First = Benchmarks[0];
  EXPECT_EQ(First["name"], "StrComp_Vol_IA32_8/len:0/align:0:0");
  EXPECT_EQ(First["run_name"], "StrComp_Vol_IA32_8/len:0/align:0:0");
  EXPECT_EQ(First["run_type"], "iteration");
  EXPECT_EQ(First["family_index"], 0);
  EXPECT_EQ(First["per_family_instance_index"], 0);
  EXPECT_EQ(First["repetitions"], 10);
  EXPECT_EQ(First["iterations"], 16384);
  EXPECT_NEAR(First["real_time"].get<double>(), 2.5 * 0.99, 1e-3);
  EXPECT_EQ(First["time_unit"], "ns");
  // The iterations take 0 to 9 and the mean 10, so the median is at 11.
  const json &Median = Benchmarks[11];
  EXPECT_EQ(Median["name"], "StrComp_Vol_IA32_8/len:0/align:0:0_median");
  EXPECT_NEAR(Median["real_time"].get<double>(), 2.5, 1e-3);
  // Skips the 56 records of the first entry and three points of 14 of the second, which leads to
  // record 98, the first of its last point.
  const json &Library = Benchmarks[4 * 14 + 3 * 14];
  EXPECT_EQ(Library["name"], "libc_strcmp/len:64/align:0:-7/equal");
  EXPECT_EQ(Library["family_index"], 1);
  EXPECT_EQ(Library["per_family_instance_index"], 3);
  const json &Failed = Benchmarks.back();
  EXPECT_EQ(Failed["name"], "StrComp_Bad_1_a");
  EXPECT_EQ(Failed["error_occurred"], true);
}
