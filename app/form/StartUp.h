#pragma once
// Pieces of the main window's start-up that depend only on their inputs.

#include <string>

// The processor part of the results-file names: for the generic targets
// (ordinals 0 to 4) the target name, vendor, family and model, otherwise the
// target name alone.
std::string TargetTagFor(int TargetOrdinal, const std::string &TargetName, const std::string &VendorName,
                         unsigned Family, unsigned Model);

// "StrComp_<version>_<Kind>_<tag>.txt" with Kind Validation, Benchmark or Results.
std::string ResultsFileNameFor(const char *Kind, const std::string &Version, const std::string &TargetTag);

// The window caption after start-up.
std::string MainFormCaptionFor(const std::string &DesignCaption, const std::string &Compiler,
                               const std::string &Settings, const std::string &TargetName,
                               const std::string &InstructionSets);

// The five report tab stops, in points.
constexpr int ReportTabStopCount = 5;
constexpr int ReportTabStopsPt[ReportTabStopCount] = {100, 120, 150, 180, 220};
