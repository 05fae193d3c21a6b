/*
 * Turns a benchmark record into a JSON document and writes it to a file. BenchmarkJson first gives
 * failure records their workload, then reduces repeated attempts to one per sub-benchmark name,
 * and only then expands each kept one into its run records and aggregates. The name is the key of
 * that reduction, so two different measurements must not share one. Objects are ordered_json,
 * which keeps keys in the order of insertion; the order of the assignments is therefore the order
 * in the file.
 */
#include "runs/export/BenchmarkJson.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "harness/benchmark/BenchmarkSuite.h"
#include "runs/files/FileUpdate.h"

using json = nlohmann::ordered_json;

namespace {

json ContextJson(const TBenchmarkContext &Context, const TRecordClock &Clock,
                 const std::vector<TRecordPlace> &Places) {
  // Made an array explicitly: a default-constructed json is null, and without caches the file
  // would hold null instead of [].
  json Caches = json::array();
  for (const TCacheLevel &Cache : Context.Caches)
    Caches.push_back({{"type", Cache.Type}, {"level", Cache.Level}, {"size", Cache.Size},
                      {"num_sharing", Cache.NumSharing}});
  json Object = {{"date", Context.Date},
          {"host_name", Context.HostName},
          {"executable", Context.Executable},
          {"num_cpus", Context.NumCPUs},
          {"mhz_per_cpu", Context.MHzPerCPU},
          {"cpu_scaling_enabled", Context.CPUScalingEnabled},
          {"caches", Caches},
          {"load_avg", Context.LoadAverage},
          {"library_build_type", Context.LibraryBuildType},
          {"version", Context.Version},
          {"compiler", Context.Compiler},
          {"compiler_settings", Context.CompilerSettings},
          {"target", Context.Target},
          {"cpu", Context.CPU},
          {"os", Context.OS},
          {"instruction_sets", Context.InstructionSets}};
  // Times scaled to a nominal clock say so, with the clock the run saw.
  if (Clock.NominalHz > 0) {
    // Hz to MHz: 2596000000 becomes 2596. Both clocks hang on the nominal one; a record without it
    // adds neither key, and its times stand as measured.
    Object["times_at_mhz"] = Clock.NominalHz / 1e6;
    Object["run_clock_mhz"] = Clock.RunHz / 1e6;
  }
  // A ranking's places, fastest first, with each entry's time per call.
  if (!Places.empty()) {
    json Ranking = json::array();
    for (const TRecordPlace &Place : Places) {
      json Entry = {{"name", Place.Entry},
                    {"place_first", Place.First},
                    {"place_last", Place.Last},
                    {"total", Place.Total},
                    {"interval_percent", Place.IntervalPercent},
                    {"ns_per_call", {Place.NsPerCall[0], Place.NsPerCall[1], Place.NsPerCall[2]}}};
      // Cycles are left out when the first workload has none, rather than written as zeros.
      if (Place.CyclesPerCall[0] > 0)
        Entry["cycles_per_call"] = {Place.CyclesPerCall[0], Place.CyclesPerCall[1], Place.CyclesPerCall[2]};
      Ranking.push_back(std::move(Entry));
    }
    Object["ranking"] = std::move(Ranking);
  }
  return Object;
}

// A failure record may not know its workload: it is the one after the last
// workload its entry completed just before it.
std::vector<TSubBenchmarkRecord> WithFailedWorkloads(const std::vector<TSubBenchmarkRecord> &Records) {
  std::vector<TSubBenchmarkRecord> Result = Records;
  for (size_t I = 0; I < Result.size(); ++I) {
    // Only a failure with workload 0 is filled in. Completed workloads 1 and 2 of an entry
    // followed by its failure give 3. A failure that comes first, or follows another entry or
    // another failure, gives 1.
    if (!Result[I].Failed || Result[I].Workload != 0) continue;
    const bool AfterSameEntry = I > 0 && !Result[I - 1].Failed && Result[I - 1].Entry == Result[I].Entry;
    Result[I].Workload = AfterSameEntry ? Result[I - 1].Workload + 1 : 1;
  }
  return Result;
}

// Whether Candidate stands for its sub-benchmark rather than Kept: a
// completed attempt before a failed one, then the calibration closest to the
// best, and on a tie the later attempt.
bool Replaces(const TSubBenchmarkRecord &Candidate, const TSubBenchmarkRecord &Kept) {
  // When just one of the two failed, Candidate wins exactly if Kept is the failed one. A later
  // failure thus never displaces a completed attempt.
  if (Candidate.Failed != Kept.Failed) return Kept.Failed;
  // The distance from 1 counts in both directions: 0.98 beats 1.05. The comparison with <= lets
  // the later attempt win a tie, which relies on the caller passing records in the order they were
  // measured.
  return std::fabs(Candidate.CalibrationRatio - 1) <= std::fabs(Kept.CalibrationRatio - 1);
}

// A name set by the record's maker goes before the built one; the profile export names its points
// this way. The result is both the printed name and the key by which attempts are matched.
std::string SubBenchmarkName(const TSubBenchmarkRecord &Record) {
  if (!Record.Name.empty()) return Record.Name;
  return Record.Entry + "/Bench" + std::to_string(Record.Workload);
}

// The fields every record of one sub-benchmark starts with, in Google
// Benchmark's order; aggregates have no repetition index (-1).
json RunFields(const std::string &Name, int FamilyIndex, const TSubBenchmarkRecord &Record, const char *RunType,
               int Repetitions, int RepetitionIndex) {
  json Run = {{"name", Name},
              {"family_index", FamilyIndex},
              {"per_family_instance_index", Record.Instance >= 0 ? Record.Instance : Record.Workload - 1},
              {"run_name", SubBenchmarkName(Record)},
              {"run_type", RunType},
              {"repetitions", Repetitions}};
  if (RepetitionIndex >= 0) Run["repetition_index"] = RepetitionIndex;
  Run["threads"] = 1;
  return Run;
}

// Appends the time fields behind those already in Run, so callers set "iterations" before the call
// to keep the key order.
void AddTimes(json &Run, double RealTime, const TSubBenchmarkRecord &Record) {
  Run["real_time"] = RealTime;
  Run["cpu_time"] = RealTime;
  Run["time_unit"] = "ns";
  Run["disturbed"] = Record.Disturbed;
  Run["calibration_ratio"] = Record.CalibrationRatio;
}

// Needs at least one value, since it divides by their number; AddSubBenchmark refuses a record
// without runs before it gets here.
double Mean(const std::vector<double> &Values) {
  double Sum = 0;
  for (double Value : Values) Sum += Value;
  return Sum / static_cast<double>(Values.size());
}

// Takes its own copy because it sorts, and the caller's times stay in run order. An even number of
// values gives the mean of the middle two: 1, 2, 3, 10 gives 2.5. Values must not be empty.
double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  const size_t Middle = Values.size() / 2;
  return Values.size() % 2 == 1 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

// The sample standard deviation (n - 1), as Google Benchmark computes it.
double StandardDeviation(const std::vector<double> &Values) {
  // A single run has no spread, and n - 1 would divide by zero.
  if (Values.size() < 2) return 0;
  const double Average = Mean(Values);
  double Squares = 0;
  for (double Value : Values) Squares += (Value - Average) * (Value - Average);
  return std::sqrt(Squares / static_cast<double>(Values.size() - 1));
}

void AddSubBenchmark(json &Benchmarks, int FamilyIndex, const TSubBenchmarkRecord &Record) {
  const std::string Name = SubBenchmarkName(Record);
  // A failed attempt has no counts to work from, so it leaves here with one record and no
  // aggregates, ahead of the checks that a timed one must pass.
  if (Record.Failed) {
    json Run = RunFields(Name, FamilyIndex, Record, "iteration", BenchmarkRuns, 0);
    Run["error_occurred"] = true;
    Run["error_message"] = "Failed";
    Run["iterations"] = 0;
    AddTimes(Run, 0, Record);
    Benchmarks.push_back(std::move(Run));
    return;
  }
  // Calls and frequency are divisors below, and the mean needs a run. Throwing here stops the
  // whole export, since nothing has been written yet.
  if (Record.CallsPerRun <= 0 || Record.Frequency <= 0 || Record.RunCounts.empty())
    throw std::runtime_error("The benchmark record of " + Name + " has no calls, runs or counter frequency");

  const int Repetitions = static_cast<int>(Record.RunCounts.size());
  const double NsPerCount = 1e9 / static_cast<double>(Record.Frequency);
  std::vector<double> Times;
  for (int Index = 0; Index < Repetitions; ++Index) {
    // Counts become nanoseconds and then time per call. At 10000000 counts a second one count is
    // 100 ns, so 500 counts over 1000 calls are 50 ns per call.
    Times.push_back(static_cast<double>(Record.RunCounts[Index]) * NsPerCount /
                    static_cast<double>(Record.CallsPerRun));
    json Run = RunFields(Name, FamilyIndex, Record, "iteration", Repetitions, Index);
    Run["iterations"] = Record.CallsPerRun;
    AddTimes(Run, Times.back(), Record);
    Benchmarks.push_back(std::move(Run));
  }

  const double Average = Mean(Times);
  const double Deviation = StandardDeviation(Times);
  const std::pair<const char *, double> Aggregates[] = {
      {"mean", Average},
      {"median", Median(Times)},
      {"stddev", Deviation},
      {"cv", Average > 0 ? Deviation / Average : 0},
  };
  for (const auto &[AggregateName, Value] : Aggregates) {
    json Run = RunFields(Name + "_" + AggregateName, FamilyIndex, Record, "aggregate", Repetitions, -1);
    Run["aggregate_name"] = AggregateName;
    // The coefficient of variation is a fraction, not a time.
    Run["aggregate_unit"] = std::string(AggregateName) == "cv" ? "percentage" : "time";
    // For an aggregate this is the number of runs it sums up, not the calls of a run.
    Run["iterations"] = Repetitions;
    AddTimes(Run, Value, Record);
    Benchmarks.push_back(std::move(Run));
  }
}

}  // namespace

json BenchmarkJson(const TBenchmarkRecord &Record, const TBenchmarkContext &Context) {
  const std::vector<TSubBenchmarkRecord> Records = WithFailedWorkloads(Record.SubBenchmarks());

  // The sub-benchmarks in the order they were first measured, each with the
  // attempt that stands for it; families numbered in the same order.
  std::vector<TSubBenchmarkRecord> Kept;
  std::map<std::string, size_t> KeptIndex;
  std::map<std::string, int> FamilyIndex;
  std::vector<int> Families;
  for (const TSubBenchmarkRecord &Sub : Records) {
    // emplace leaves an existing entry alone, so the map's size serves as the next free number:
    // entries A, B, A get the families 0, 1, 0.
    const auto Family = FamilyIndex.emplace(Sub.Entry, static_cast<int>(FamilyIndex.size())).first->second;
    // Kept.size() is the position the record takes if it is new. Kept and Families grow together
    // and share that index.
    const auto [Found, IsNew] = KeptIndex.emplace(SubBenchmarkName(Sub), Kept.size());
    if (IsNew) {
      Kept.push_back(Sub);
      Families.push_back(Family);
    } else if (Replaces(Sub, Kept[Found->second])) {
      // Replaced in place, so a sub-benchmark measured again keeps the position of its first
      // attempt.
      Kept[Found->second] = Sub;
    }
  }

  json Benchmarks = json::array();
  for (size_t I = 0; I < Kept.size(); ++I) AddSubBenchmark(Benchmarks, Families[I], Kept[I]);
  return {{"context", ContextJson(Context, Record.Clock(), Record.Places())}, {"benchmarks", Benchmarks}};
}

std::string BenchmarkJsonText(const TBenchmarkRecord &Record, const TBenchmarkContext &Context) {
  return BenchmarkJson(Record, Context).dump(2, ' ', false, json::error_handler_t::replace);
}

void WriteBenchmarkJson(const std::string &FileName, const TBenchmarkRecord &Record) {
  // LF line ends, as JSON tools write and expect them.
  ReplaceFileContent(FileName, BenchmarkJsonText(Record, ReadBenchmarkContext()) + '\n');
}
