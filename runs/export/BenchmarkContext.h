#pragma once
// The machine and build a benchmark export was made on: the fields of
// Google Benchmark's "context" object and this program's own descriptions.
//
//   const TBenchmarkContext Context = ReadBenchmarkContext();
//
// ReadBenchmarkContext asks the system (host name, load, frequency governors
// in /sys) and needs the start-up processor identification, which is the
// program's one source of cache sizes; the decoding is pure and separate.

#include <string>
#include <vector>

#include "machine/cpuid/TarvikCPUID.h"

struct TCacheLevel {
  std::string Type;  // "Data", "Instruction" or "Unified"
  int Level = 0;
  long Size = 0;       // bytes
  int NumSharing = 0;  // logical processors sharing it; 0: not known
};

struct TBenchmarkContext {
  std::string Date;        // local time, "2026-12-22T07:18:15+01:00"
  std::string HostName;
  std::string Executable;  // the full path of the running program
  int NumCPUs = 0;  // processors online
  long MHzPerCPU = 0;
  bool CPUScalingEnabled = false;
  std::vector<TCacheLevel> Caches;
  std::vector<double> LoadAverage;  // 1, 5 and 15 minutes
  std::string LibraryBuildType;     // "release" or "debug"
  // This program's own labels, as in the results files' header lines.
  std::string Version;
  std::string Compiler;
  std::string CompilerSettings;
  std::string Target;
  std::string CPU;
  std::string OS;
  std::string InstructionSets;
};

TBenchmarkContext ReadBenchmarkContext();

// The caches that the processor identification found (level 1 data and
// instruction, level 2, level 3), in the order Google Benchmark lists them;
// a size of 0 means the identification found none. The identification does
// not tell how many processors share a cache, so NumSharing is 0.
std::vector<TCacheLevel> CachesOf(const TCPUInfo &Info);

// Frequency scaling is on when any processor's governor is not
// "performance"; no governors at all (no scaling driver) means off.
bool ScalingEnabled(const std::vector<std::string> &Governors);

// ISO 8601 local time with the offset from UTC, as Google Benchmark writes it.
std::string ContextDate(long SecondsSinceEpoch);
