// The JSON export in Google Benchmark's schema: its context, the runs and
// aggregates of each sub-benchmark, and what the system tells of itself.
#include "runs/export/BenchmarkJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "runs/export/BenchmarkContext.h"
#include "tests/support/BenchmarkRecordSample.h"
#include "tests/support/CommaLocale.h"

using json = nlohmann::json;

namespace {

// The document as a client sees it: written out and read back.
json Exported(const TBenchmarkRecord &Record) { return json::parse(BenchmarkJsonText(Record, SampleContext())); }

// Iterations and aggregates of a sub-benchmark share its run_name, so both are returned, in the
// order of the document. The tests index into the result by that order: the runs first, then the
// aggregates.
std::vector<json> RunsNamed(const json &Document, const std::string &RunName) {
  std::vector<json> Runs;
  for (const json &Run : Document.at("benchmarks"))
    if (Run.at("run_name") == RunName) Runs.push_back(Run);
  return Runs;
}

}  // namespace

TEST(BenchmarkJson, ContextHasGoogleBenchmarksFieldsAndTheProgramsOwn) {
  const json Context = Exported(SampleRecord()).at("context");
  EXPECT_EQ(Context.at("date"), "2026-12-22T07:18:15+00:00");
  EXPECT_EQ(Context.at("host_name"), "host");
  EXPECT_EQ(Context.at("executable"), "/opt/strcomp-bench");
  EXPECT_EQ(Context.at("num_cpus"), 2);
  EXPECT_EQ(Context.at("mhz_per_cpu"), 2246);
  EXPECT_EQ(Context.at("cpu_scaling_enabled"), false);
  // Compared as parsed JSON, so the order of the keys and the spacing do not matter, while the
  // order of the caches does.
  EXPECT_EQ(Context.at("caches"), json::parse(R"([{"type": "Data", "level": 1, "size": 32768, "num_sharing": 2},
      {"type": "Unified", "level": 3, "size": 33554432, "num_sharing": 16}])"));
  EXPECT_EQ(Context.at("load_avg"), json::parse("[0.5, 0.25, 0.125]"));
  EXPECT_EQ(Context.at("library_build_type"), "release");
  EXPECT_EQ(Context.at("version"), "2.7.0");
  for (const char *Key : {"compiler", "compiler_settings", "target", "cpu", "os", "instruction_sets"})
    EXPECT_TRUE(Context.at(Key).is_string()) << Key;
  // Times as measured say nothing of a clock; scaled ones name both clocks.
  EXPECT_FALSE(Context.contains("times_at_mhz"));
  TBenchmarkRecord Scaled = SampleRecord();
  // The clocks go in as Hz and come out as MHz: 2596.1e6 becomes 2596.1. The first is the clock
  // the times are stated at, the second the one of the run.
  Scaled.SetClock({2596.1e6, 3650.5e6});
  const json ScaledContext = Exported(Scaled).at("context");
  EXPECT_DOUBLE_EQ(ScaledContext.at("times_at_mhz"), 2596.1);
  EXPECT_DOUBLE_EQ(ScaledContext.at("run_clock_mhz"), 3650.5);
}

TEST(BenchmarkJson, SevenIterationsAndFourAggregatesPerSubBenchmarkInNanosecondsPerCall) {
  const json Document = Exported(SampleRecord());
  const std::vector<json> Runs = RunsNamed(Document, "StrComp_A_a/Bench1");
  // Seven iterations at 0 to 6, then four aggregates at 7 to 10. The assertion must stop the test
  // on another count, because the loops below index without a check.
  ASSERT_EQ(Runs.size(), 11u);
  for (int I = 0; I < 7; ++I) {
    const json &Run = Runs[I];
    EXPECT_EQ(Run.at("name"), "StrComp_A_a/Bench1");
    EXPECT_EQ(Run.at("run_type"), "iteration");
    EXPECT_EQ(Run.at("repetitions"), 7);
    EXPECT_EQ(Run.at("repetition_index"), I);
    EXPECT_EQ(Run.at("threads"), 1);
    EXPECT_EQ(Run.at("iterations"), 1000);
    // Counts of a microsecond over 1000 calls: one count is 1 ns per call.
    EXPECT_DOUBLE_EQ(Run.at("real_time").get<double>(), static_cast<double>(SevenRuns[I]));
    EXPECT_EQ(Run.at("cpu_time"), Run.at("real_time"));
    EXPECT_EQ(Run.at("time_unit"), "ns");
    EXPECT_EQ(Run.at("disturbed"), false);
    EXPECT_EQ(Run.at("calibration_ratio"), 1.0);
    EXPECT_FALSE(Run.contains("aggregate_name"));
  }
  // 12 10 11 30 10 14 11: mean 14, median 11, sample deviation sqrt(310 / 6).
  const double Deviation = std::sqrt(310.0 / 6);
  // The seven squared distances from the mean 14 are 4, 16, 9, 256, 16, 0 and 9, together 310; a
  // sample of seven divides by 6. The cv is written as a fraction, about 0.51, although its unit
  // reads "percentage".
  const struct {
    const char *Name;
    const char *Unit;
    double Value;
  } Aggregates[] = {{"mean", "time", 14}, {"median", "time", 11}, {"stddev", "time", Deviation},
                    {"cv", "percentage", Deviation / 14}};
  for (int I = 0; I < 4; ++I) {
    const json &Run = Runs[7 + I];
    EXPECT_EQ(Run.at("name"), std::string("StrComp_A_a/Bench1_") + Aggregates[I].Name);
    EXPECT_EQ(Run.at("run_type"), "aggregate");
    EXPECT_EQ(Run.at("aggregate_name"), Aggregates[I].Name);
    EXPECT_EQ(Run.at("aggregate_unit"), Aggregates[I].Unit);
    EXPECT_EQ(Run.at("repetitions"), 7);
    // For an aggregate this is the number of runs it sums up, not the 1000 calls of a run.
    EXPECT_EQ(Run.at("iterations"), 7);
    EXPECT_NEAR(Run.at("real_time").get<double>(), Aggregates[I].Value, 1e-12) << Aggregates[I].Name;
    EXPECT_EQ(Run.at("cpu_time"), Run.at("real_time"));
    EXPECT_EQ(Run.at("time_unit"), "ns");
  }
}

TEST(BenchmarkJson, FamiliesAreEntriesInstancesAreWorkloadsAndTheBestCalibratedAttemptStands) {
  const json Document = Exported(SampleRecord());
  // The family counts the entries and the instance the workloads of an entry, both from 0, so
  // Bench3 of the first entry is 0 and 2. A completed sub-benchmark has 11 records, a failed one
  // has a single record.
  struct {
    const char *RunName;
    size_t Records;
    int Family, Instance;
  } Expected[] = {{"StrComp_A_a/Bench1", 11, 0, 0},
                  {"StrComp_A_a/Bench2", 11, 0, 1},
                  {"StrComp_A_a/Bench3", 11, 0, 2},
                  {"StrComp_B_b/Bench1", 11, 1, 0},
                  {"StrComp_B_b/Bench2", 1, 1, 1}};
  size_t Total = 0;
  for (const auto &Case : Expected) {
    const std::vector<json> Runs = RunsNamed(Document, Case.RunName);
    ASSERT_EQ(Runs.size(), Case.Records) << Case.RunName;
    for (const json &Run : Runs) {
      EXPECT_EQ(Run.at("family_index"), Case.Family) << Case.RunName;
      EXPECT_EQ(Run.at("per_family_instance_index"), Case.Instance) << Case.RunName;
    }
    Total += Runs.size();
  }
  // The cases add up to 4 * 11 + 1 = 45 records. Comparing with the whole document shows any
  // record under a run name not listed above, which the lookup by name would miss.
  EXPECT_EQ(Document.at("benchmarks").size(), Total);
  // The kept Bench2 attempt of A is the one whose calibration was closer.
  const std::vector<json> Bench2 = RunsNamed(Document, "StrComp_A_a/Bench2");
  // Time and ratio must come from the same attempt, so both are checked on its first run.
  EXPECT_EQ(Bench2[0].at("real_time"), 20.0);
  EXPECT_EQ(Bench2[0].at("calibration_ratio"), 1.01);
  // The failure is one errored run of the workload after the last completed one.
  const json Failed = RunsNamed(Document, "StrComp_B_b/Bench2").at(0);
  EXPECT_EQ(Failed.at("error_occurred"), true);
  EXPECT_EQ(Failed.at("error_message"), "Failed");
  EXPECT_EQ(Failed.at("run_type"), "iteration");
  // A failed run has no completed calls to report, yet it keeps the fields of an iteration, so a
  // client can read it like the others.
  EXPECT_EQ(Failed.at("iterations"), 0);
  EXPECT_EQ(Failed.at("time_unit"), "ns");
}

TEST(BenchmarkJson, NumbersAreWrittenTheSameInALocaleWithADecimalComma) {
  const std::string Plain = BenchmarkJsonText(SampleRecord(), SampleContext());
  std::string Comma;
  {
    // The inner scope ends the locale object before the results are compared and parsed.
    TCommaLocale Locale;
    Comma = BenchmarkJsonText(SampleRecord(), SampleContext());
  }
  EXPECT_EQ(Comma, Plain);
  // Equal texts alone could both be wrong, so this shows that the fraction reads back as the
  // number it was.
  EXPECT_EQ(json::parse(Plain).at("context").at("load_avg").at(2), 0.125);
}

TEST(BenchmarkJson, ANameThatIsNotUtf8KeepsItsPlace) {
  TBenchmarkContext Context = SampleContext();
  Context.Executable = "/opt/b\xE6nk/strcomp-bench";  // a Latin-1 folder name
  const json Document = json::parse(BenchmarkJsonText(SampleRecord(), Context));
  // The single byte E6 becomes the replacement character U+FFFD, EF BF BD in UTF-8, and the
  // letters around it stay. The library's default way of writing a string throws on such a byte.
  EXPECT_EQ(Document.at("context").at("executable"), "/opt/b\xEF\xBF\xBDnk/strcomp-bench");
}

TEST(BenchmarkJson, ATimedRecordWithoutFrequencyIsAnError) {
  TBenchmarkRecord Record;
  TSubBenchmarkRecord Broken = Timed("StrComp_A_a", 1, SevenRuns);
  // The time per call divides the counts by the frequency, so zero gives no time that could be
  // written.
  Broken.Frequency = 0;
  Record.Add(Broken);
  EXPECT_THROW(BenchmarkJson(Record, SampleContext()), std::runtime_error);
}

TEST(BenchmarkContext, DecodesWhatTheSystemWrites) {
  // Zeroed first, so the level 3 field stays 0 and counts as not found. The sizes go in as KiB and
  // come out as bytes: 32 becomes 32768 and 512 becomes 524288.
  TCPUInfo Info{};
  Info.L1DataCache = 32;
  Info.L1CodeCache = 64;
  Info.L2Cache = 512;
  const std::vector<TCacheLevel> Caches = CachesOf(Info);
  ASSERT_EQ(Caches.size(), 3u);  // no level 3 found: none listed
  EXPECT_EQ(Caches[0].Type, "Data");
  EXPECT_EQ(Caches[0].Size, 32768);
  EXPECT_EQ(Caches[1].Type, "Instruction");
  EXPECT_EQ(Caches[1].Level, 1);
  EXPECT_EQ(Caches[2].Level, 2);
  EXPECT_EQ(Caches[2].Size, 524288);
  // No known governor counts as no scaling, and a single processor with a governor other than
  // "performance" is enough to report it.
  EXPECT_FALSE(ScalingEnabled({}));
  EXPECT_FALSE(ScalingEnabled({"performance", "performance"}));
  EXPECT_TRUE(ScalingEnabled({"performance", "powersave"}));

  const char *OldZone = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string Saved = OldZone ? OldZone : "";
  // POSIX writes the offset as what must be added to local time to get UTC, so a zone east of
  // Greenwich has a minus sign here and a plus in the ISO date.
  setenv("TZ", "XST-5:30", 1);  // five and a half hours east of UTC
  tzset();
  EXPECT_EQ(ContextDate(0), "1970-01-01T05:30:00+05:30");
  // A variable that was unset is removed again, since an empty TZ is not the same as none. The
  // tzset after it makes the C library take up the restored zone for later tests.
  OldZone ? setenv("TZ", Saved.c_str(), 1) : unsetenv("TZ");
  tzset();
}
