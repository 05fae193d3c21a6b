/*
 * Exports a profile by recasting it as a benchmark record, so that BenchmarkJson does the
 * grouping, aggregates and layout. Each measured point becomes a sub-benchmark whose block
 * estimates pose as timed runs.
 */
#include "runs/export/ProfileJson.h"

#include <cmath>

#include "runs/export/BenchmarkJson.h"
#include "runs/files/FileUpdate.h"

using json = nlohmann::ordered_json;

std::string ProfilePointName(const std::string &Label, const TProfilePoint &Point) {
  // Point.Alignment is an index into ProfileAlignments, not an offset. The name must differ for
  // each point of a label, because BenchmarkJson merges records of equal name; the "/equal" suffix
  // keeps the two layouts apart.
  std::string Name = Label + "/len:" + std::to_string(Point.Length) + "/align:" +
                     AlignmentLabel(ProfileAlignments()[static_cast<std::size_t>(Point.Alignment)]);
  if (Point.Layout == TProfileLayout::Equal) Name += "/equal";
  return Name;
}

TBenchmarkRecord ProfileRecord(const TProfileResult &Result) {
  // Counts of a nanosecond: the record's times are then the estimates as
  // they are.
  constexpr std::int64_t NanosecondCounts = 1000000000;
  TBenchmarkRecord Record;
  for (const TProfiledEntry &Entry : Result.Entries) {
    if (Entry.Failed) {
      TSubBenchmarkRecord Failure;
      Failure.Entry = Entry.Name;
      Failure.Name = Entry.Label;
      Failure.Instance = 0;
      Failure.Failed = true;
      Record.Add(std::move(Failure));
      continue;
    }
    for (std::size_t P = 0; P < Result.Points.size(); ++P) {
      // Entry.Points runs parallel to Result.Points, so a measured entry needs an estimate for
      // each point.
      const TPointEstimate &At = Entry.Points[P];
      TSubBenchmarkRecord Sub;
      Sub.Entry = Entry.Name;
      Sub.Name = ProfilePointName(Entry.Label, Result.Points[P]);
      Sub.Instance = static_cast<int>(P);
      Sub.Workload = 1;
      Sub.CallsPerRun = At.CallsPerSample;
      Sub.Frequency = NanosecondCounts;
      for (const double Ns : At.BlockNs)
        Sub.RunCounts.push_back(std::llround(Ns * static_cast<double>(At.CallsPerSample)));
      Record.Add(std::move(Sub));
    }
  }
  Record.SetClock({Result.NominalClockHz, Result.RunClockHz});
  return Record;
}

json ProfileJson(const TProfileResult &Result, const TBenchmarkContext &Context) {
  json Document = BenchmarkJson(ProfileRecord(Result), Context);
  if (Result.ThunkMeasured) Document["context"]["strcmp_thunk_ns"] = Result.ThunkNs;
  return Document;
}

void WriteProfileJson(const std::string &FileName, const TProfileResult &Result) {
  // Without indentation: a profile of every candidate holds about 85,000
  // records, 40 MB indented and less than half of it so.
  ReplaceFileContent(FileName,
                     ProfileJson(Result, ReadBenchmarkContext()).dump(-1, ' ', false, json::error_handler_t::replace) +
                         '\n');
}
