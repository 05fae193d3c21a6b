#pragma once
// Pieces of the main window's start-up that depend only on their inputs.
// (The results files' names: runs/files/ResultsFileNames.h.)

#include <string>

// The window caption after start-up.
std::string MainFormCaptionFor(const std::string &DesignCaption, const std::string &Compiler,
                               const std::string &Settings, const std::string &TargetName,
                               const std::string &InstructionSets);

// The five report tab stops, in points.
constexpr int ReportTabStopCount = 5;
constexpr int ReportTabStopsPt[ReportTabStopCount] = {100, 120, 150, 180, 220};
