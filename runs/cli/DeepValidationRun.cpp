/*
 * Names the results file of a deep validation and shortens its tab-separated result lines for
 * progress display.
 */
#include "runs/cli/DeepValidationRun.h"

#include "base/text/Format.h"
#include "runs/files/ResultsFileNames.h"

std::string DeepValidationFileNameFor(const std::string &Version, const std::string &TargetTag) {
  return ResultsFileNameFor("DeepValidation", Version, TargetTag);
}

std::string DeepProgressLine(int Done, int Count, const std::string &Line) {
  return Format("deep validation %d/%d: %s", Done, Count, DeepProgressSummary(Line).c_str());
}

std::string DeepProgressSummary(const std::string &Line) {
  // Name, digit, verdict and class, without the counterexample.
  std::string Fields[4];
  int Field = 0;
  for (const char C : Line) {
    if (C == '\t') {
      // The fourth tab ends the scan, so Field never indexes past 3. A line with fewer tabs leaves
      // the later fields empty.
      if (++Field == 4) break;
      continue;
    }
    Fields[Field] += C;
  }
  std::string Text = Fields[0] + " " + Fields[2];
  if (!Fields[3].empty()) Text += ", " + Fields[3];
  return Text;
}
