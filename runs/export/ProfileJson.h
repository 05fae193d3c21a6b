#pragma once
// A profile as a JSON file in Google Benchmark's schema, so that compare.py
// (libbenchmark-tools) compares two profiles point by point:
//
//   WriteProfileJson("profile.json", Result);
//   compare.py benchmarks old.json new.json
//
// One benchmark per entry and point, named "<label>/len:<L>/align:<P1>:<P2>"
// (the label is the candidate with the best copy, else the entry; the
// equal-strings layout adds "/equal"), family the entry, instance the
// point, with at least ten iteration records (the estimates of as many blocks of
// consecutive rounds, nanoseconds per call at the nominal clock) and the aggregates of
// runs/export/BenchmarkJson.h. The context adds the yardstick's thunk cost
// ("strcmp_thunk_ns") when it was measured. A failed entry is one record
// named by its label, with "error_occurred".

#include <nlohmann/json.hpp>
#include <string>

#include "harness/measure/BenchmarkRecord.h"
#include "harness/profile/ProfileRun.h"
#include "runs/export/BenchmarkContext.h"

// "StrComp_Vol_IA32_8/len:64/align:0:1".
std::string ProfilePointName(const std::string &Label, const TProfilePoint &Point);

// The record the export is made from.
TBenchmarkRecord ProfileRecord(const TProfileResult &Result);

nlohmann::ordered_json ProfileJson(const TProfileResult &Result, const TBenchmarkContext &Context);

// Writes the document, not indented, whole through a temporary file in the
// same folder, ended by LF; raises an error naming the file, an old file then unchanged.
void WriteProfileJson(const std::string &FileName, const TProfileResult &Result);
