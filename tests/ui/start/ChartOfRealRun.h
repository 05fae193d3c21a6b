#pragma once
// The chart of a results file a real run has just written: --chart draws
// its last block as PNG and SVG.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChartPictureChecks.h"
#include "tests/support/ChildProgram.h"

// A block of the 64 entries: a row each and a gap between two of the 16 candidates.
inline void ExpectChartsOf(const std::filesystem::path &Folder, const std::string &ResultsFile) {
  const QSize Expected(1200, 200 + 16 * (64 + 15));
  for (const char *Picture : {"chart.png", "chart.svg"}) {
    TChildProgram Child(Folder.string(), {"--chart", ResultsFile, Picture});
    ASSERT_EQ(Child.Wait(), 0) << Picture;
  }
  ExpectChartPng((Folder / "chart.png").string(), Expected);
  ExpectChartSvgWithEveryCandidate((Folder / "chart.svg").string());
}
