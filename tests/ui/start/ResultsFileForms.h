#pragma once
// What a results file written by the program looks like on this machine:
// its name, its header lines, its line ends.

#include <regex>
#include <string>

#include "runs/files/ResultsFileNames.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "runs/files/ResultsFile.h"

// The target tag in the names of the program's results files on this
// machine.
inline std::string ThisMachineTag() {
  static const std::string Tag = [] {
    InitializeCPUIdentification();
    const int Ordinal = static_cast<int>(CPUTarget);
    return TargetTagFor(Ordinal, CPUTargetNames[Ordinal], CPUVendorNames[static_cast<int>(CPU.Vendor)], CPU.Family,
                        CPU.Model);
  }();
  return Tag;
}

// The names the program gives its results files on this machine.
inline std::string ResultsName(const char *Kind) { return ResultsFileNameFor(Kind, "2.7.0", ThisMachineTag()); }

inline const std::regex &Header1(const char *Kind) {
  static const std::regex Benchmark(
      "\\[[^ \\]]+ [^\\]]+\\] Running \"strcomp-bench\" benchmark version 2\\.7\\.0 with compiler settings: "
      "\"[^\"]*\"\\.");
  static const std::regex Validation(
      "\\[[^ \\]]+ [^\\]]+\\] Running \"strcomp-bench\" validation version 2\\.7\\.0 with compiler settings: "
      "\"[^\"]*\"\\.");
  return std::string(Kind) == "benchmark" ? Benchmark : Validation;
}

inline const std::regex Header2("OS: \"[^\"]+\"\\. CPU :\"[^\"]+ / [^\"]+\"\\.");

// Every line ends in CR LF and no CR or LF stands alone.
inline bool OnlyCrLf(const std::string &Bytes) {
  for (size_t I = 0; I < Bytes.size(); ++I) {
    if (Bytes[I] == '\r' && (I + 1 >= Bytes.size() || Bytes[I + 1] != '\n')) return false;
    if (Bytes[I] == '\n' && (I == 0 || Bytes[I - 1] != '\r')) return false;
  }
  return Bytes.size() >= 2 && Bytes.substr(Bytes.size() - 2) == "\r\n";
}
