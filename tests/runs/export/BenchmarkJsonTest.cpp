#include "runs/export/BenchmarkJson.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "harness/benchmark/BenchmarkSuite.h"
#include "app/form/MainForm.h"
#include "platform/OwnExecutable.h"
#include "runs/cli/ProgramArguments.h"
#include "runs/export/BenchmarkContext.h"
#include "runs/cli/JsonOption.h"
#include "support/CommaLocale.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

TSubBenchmarkRecord Timed(const std::string &Entry, int Workload, std::vector<std::int64_t> Runs,
                          double CalibrationRatio = 1.0, bool Disturbed = false) {
  TSubBenchmarkRecord Record;
  Record.Entry = Entry;
  Record.Workload = Workload;
  Record.CallsPerRun = 1000;
  Record.RunCounts = std::move(Runs);
  Record.Frequency = 1000000;  // one count is a microsecond: a count per run is 1 ns per call
  Record.Disturbed = Disturbed;
  Record.CalibrationRatio = CalibrationRatio;
  return Record;
}

TSubBenchmarkRecord FailedAfter(const std::string &Entry) {
  TSubBenchmarkRecord Record;
  Record.Entry = Entry;
  Record.Failed = true;
  return Record;
}

const std::vector<std::int64_t> SevenRuns = {12, 10, 11, 30, 10, 14, 11};

// Two entries as Benchmark All leaves them: A completes all three
// workloads, its Bench2 measured again (the second attempt calibrates
// closer to the best); B fails in Bench2.
TBenchmarkRecord SampleRecord() {
  TBenchmarkRecord Record;
  Record.Add(Timed("StrComp_A_a", 1, SevenRuns));
  Record.Add(Timed("StrComp_A_a", 2, {50, 50, 50, 50, 50, 50, 50}, 1.09, true));
  Record.Add(Timed("StrComp_A_a", 2, {20, 21, 22, 23, 24, 25, 26}, 1.01));
  Record.Add(Timed("StrComp_A_a", 3, {7, 7, 7, 7, 7, 7, 7}));
  Record.Add(Timed("StrComp_B_b", 1, {5, 6, 7, 8, 9, 10, 11}));
  Record.Add(FailedAfter("StrComp_B_b"));
  return Record;
}

TBenchmarkContext SampleContext() {
  TBenchmarkContext Context;
  Context.Date = "2026-12-22T07:18:15+00:00";
  Context.HostName = "host";
  Context.Executable = "/opt/strcomp-bench";
  Context.NumCPUs = 2;
  Context.MHzPerCPU = 2246;
  Context.Caches = {{"Data", 1, 32768, 2}, {"Unified", 3, 33554432, 16}};
  Context.LoadAverage = {0.5, 0.25, 0.125};
  Context.LibraryBuildType = "release";
  Context.Version = "2.7.0";
  return Context;
}

// The document as a client sees it: written out and read back.
json Exported(const TBenchmarkRecord &Record) { return json::parse(BenchmarkJsonText(Record, SampleContext())); }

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
  Scaled.SetClock({2596.1e6, 3650.5e6});
  const json ScaledContext = Exported(Scaled).at("context");
  EXPECT_DOUBLE_EQ(ScaledContext.at("times_at_mhz"), 2596.1);
  EXPECT_DOUBLE_EQ(ScaledContext.at("run_clock_mhz"), 3650.5);
}

TEST(BenchmarkJson, SevenIterationsAndFourAggregatesPerSubBenchmarkInNanosecondsPerCall) {
  const json Document = Exported(SampleRecord());
  const std::vector<json> Runs = RunsNamed(Document, "StrComp_A_a/Bench1");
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
    EXPECT_EQ(Run.at("iterations"), 7);
    EXPECT_NEAR(Run.at("real_time").get<double>(), Aggregates[I].Value, 1e-12) << Aggregates[I].Name;
    EXPECT_EQ(Run.at("cpu_time"), Run.at("real_time"));
    EXPECT_EQ(Run.at("time_unit"), "ns");
  }
}

TEST(BenchmarkJson, FamiliesAreEntriesInstancesAreWorkloadsAndTheBestCalibratedAttemptStands) {
  const json Document = Exported(SampleRecord());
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
  EXPECT_EQ(Document.at("benchmarks").size(), Total);
  // The kept Bench2 attempt of A is the one whose calibration was closer.
  const std::vector<json> Bench2 = RunsNamed(Document, "StrComp_A_a/Bench2");
  EXPECT_EQ(Bench2[0].at("real_time"), 20.0);
  EXPECT_EQ(Bench2[0].at("calibration_ratio"), 1.01);
  // The failure is one errored run of the workload after the last completed one.
  const json Failed = RunsNamed(Document, "StrComp_B_b/Bench2").at(0);
  EXPECT_EQ(Failed.at("error_occurred"), true);
  EXPECT_EQ(Failed.at("error_message"), "Failed");
  EXPECT_EQ(Failed.at("run_type"), "iteration");
  EXPECT_EQ(Failed.at("iterations"), 0);
  EXPECT_EQ(Failed.at("time_unit"), "ns");
}

TEST(BenchmarkJson, NumbersAreWrittenTheSameInALocaleWithADecimalComma) {
  const std::string Plain = BenchmarkJsonText(SampleRecord(), SampleContext());
  std::string Comma;
  {
    TCommaLocale Locale;
    Comma = BenchmarkJsonText(SampleRecord(), SampleContext());
  }
  EXPECT_EQ(Comma, Plain);
  EXPECT_EQ(json::parse(Plain).at("context").at("load_avg").at(2), 0.125);
}

TEST(BenchmarkJson, ANameThatIsNotUtf8KeepsItsPlace) {
  TBenchmarkContext Context = SampleContext();
  Context.Executable = "/opt/b\xE6nk/strcomp-bench";  // a Latin-1 folder name
  const json Document = json::parse(BenchmarkJsonText(SampleRecord(), Context));
  EXPECT_EQ(Document.at("context").at("executable"), "/opt/b\xEF\xBF\xBDnk/strcomp-bench");
}

TEST(BenchmarkJson, ATimedRecordWithoutFrequencyIsAnError) {
  TBenchmarkRecord Record;
  TSubBenchmarkRecord Broken = Timed("StrComp_A_a", 1, SevenRuns);
  Broken.Frequency = 0;
  Record.Add(Broken);
  EXPECT_THROW(BenchmarkJson(Record, SampleContext()), std::runtime_error);
}

TEST(BenchmarkContext, DecodesWhatTheSystemWrites) {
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
  EXPECT_FALSE(ScalingEnabled({}));
  EXPECT_FALSE(ScalingEnabled({"performance", "performance"}));
  EXPECT_TRUE(ScalingEnabled({"performance", "powersave"}));

  const char *OldZone = std::getenv("TZ");
  const std::string Saved = OldZone ? OldZone : "";
  setenv("TZ", "XST-5:30", 1);  // five and a half hours east of UTC
  tzset();
  EXPECT_EQ(ContextDate(0), "1970-01-01T05:30:00+05:30");
  OldZone ? setenv("TZ", Saved.c_str(), 1) : unsetenv("TZ");
  tzset();
}

TEST(JsonOption, NamesTheFileOnlyBesideBenchmarkAll) {
  const struct {
    std::vector<std::string> Arguments;
    const char *FileName;  // nullptr: a usage error containing Message
    const char *Message;
  } Cases[] = {
      {{"-B"}, "", nullptr},
      {{"-B", "--json", "a.json"}, "a.json", nullptr},
      {{"--json", "out/a.json", "/b"}, "out/a.json", nullptr},
      {{"-B", "--json=-odd.json"}, "-odd.json", nullptr},
      {{"-C", "-V"}, "", nullptr},
      {{"-B", "--json"}, nullptr, "--json needs a value"},
      {{"--json", "-B"}, nullptr, "--json needs a value"},
      {{"--json", "/B"}, nullptr, "--json needs a value"},
      {{"-B", "--json="}, nullptr, "--json needs a value"},
      {{"-B", "--json", ""}, nullptr, "--json needs a value"},
      {{"-B", "--json", "a", "--json=b"}, nullptr, "only once"},
      {{"--json", "a.json"}, nullptr, "--json needs -B"},
      {{"-V", "--json", "a.json"}, nullptr, "--json needs -B"},
  };
  for (const auto &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    if (Case.FileName != nullptr) {
      EXPECT_EQ(JsonExportFileName(Case.Arguments), Case.FileName) << Shown;
      continue;
    }
    try {
      JsonExportFileName(Case.Arguments);
      ADD_FAILURE() << "no error for " << Shown;
    } catch (const EUsageError &Error) {
      EXPECT_NE(std::string(Error.what()).find(Case.Message), std::string::npos) << Shown << ": " << Error.what();
    }
  }
}

namespace {

// Records what the batch handler asks of the window.
class TRecordingServices : public TFormServices {
 public:
  std::vector<std::string> Calls;
  void ShowError(const std::string &Message) override { Calls.push_back("Error:" + Message); }
  bool CanAskUser() const override { return false; }
  void Terminate(int ExitCode) override { Calls.push_back("Terminate:" + std::to_string(ExitCode)); }
};

// An unattended -B run whose Benchmark All leaves the sample record.
class JsonExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/json_export_test.XXXXXX";
    Folder = mkdtemp(Template);
    Form.SetServices(&Services);
    Form.BenchmarkAllButton.OnClick = [this](TObject *) { Form.Context.Record = SampleRecord(); };
  }
  void TearDown() override {
    SetProgramArguments(0, nullptr);
    fs::remove_all(Folder);
  }
  void RunWith(std::vector<const char *> Arguments) {
    Arguments.insert(Arguments.begin(), "strcomp-bench");
    SetProgramArguments(static_cast<int>(Arguments.size()), Arguments.data());
    Form.BatchRunMessageHandler();
  }

  fs::path Folder;
  TRecordingServices Services;
  TMainForm Form;
};

}  // namespace

TEST_F(JsonExportRunTest, BenchmarkAllWritesTheRecordAndEndsWithStatusZero) {
  const std::string File = (Folder / "run.json").string();
  RunWith({"-B", "--json", File.c_str()});
  EXPECT_EQ(Services.Calls, std::vector<std::string>{"Terminate:0"});
  std::ifstream In(File);
  const json Document = json::parse(In);
  EXPECT_EQ(Document.at("benchmarks"), Exported(SampleRecord()).at("benchmarks"));
  EXPECT_EQ(Document.at("context").at("executable"), OwnExecutableFileName());
  // Lines end in LF alone, the last one too.
  std::ifstream Raw(File, std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(Raw)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Bytes.find('\r'), std::string::npos);
  ASSERT_FALSE(Bytes.empty());
  EXPECT_EQ(Bytes.back(), '\n');
  EXPECT_NE(Bytes.find("{\n  \"context\""), std::string::npos);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(JsonExportRunTest, AFileThatCannotBeWrittenIsTheRunsErrorNamingIt) {
  const std::string File = (Folder / "missing" / "run.json").string();
  EXPECT_THROW(CheckJsonExportFolder(File), std::runtime_error);
  EXPECT_THROW(CheckJsonExportFolder(Folder.string()), std::runtime_error);
  EXPECT_NO_THROW(CheckJsonExportFolder((Folder / "run.json").string()));

  RunWith({"-B", "--json", File.c_str()});
  ASSERT_EQ(Services.Calls.size(), 2u);
  EXPECT_EQ(Services.Calls[0].rfind("Error:Cannot create file \"" + File + "\". ", 0), 0u) << Services.Calls[0];
  EXPECT_EQ(Services.Calls[1], "Terminate:1");
}

TEST_F(JsonExportRunTest, AnExportOverAResultsFileIsRefusedBeforeTheRun) {
  Form.BenchmarkFileName = (Folder / "benchmark.txt").string();
  std::ofstream(Form.BenchmarkFileName) << "old block\r\n";
  bool Ran = false;
  Form.BenchmarkAllButton.OnClick = [&Ran](TObject *) { Ran = true; };
  // The same file by another name.
  const std::string Other = (Folder / "." / "benchmark.txt").string();
  RunWith({"-B", "--json", Other.c_str()});
  EXPECT_FALSE(Ran);
  ASSERT_EQ(Services.Calls.size(), 2u);
  EXPECT_NE(Services.Calls[0].find("would replace the results file"), std::string::npos) << Services.Calls[0];
  EXPECT_EQ(Services.Calls[1], "Terminate:1");
  std::ifstream In(Form.BenchmarkFileName);
  std::string Line;
  std::getline(In, Line);
  EXPECT_EQ(Line, "old block\r");
}
