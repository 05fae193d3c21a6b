#include "runs/cli/RankRun.h"

#include "base/text/Format.h"

std::string RankProgressLine(int Round, double Seconds, double Widest, const std::string &Entry) {
  std::string Line = Format("ranking round %d: %d s", Round, static_cast<int>(Seconds + 0.5));
  if (Widest >= 0) Line += ", widest interval \u00B1" + Format("%.1f", Widest) + "% (" + Entry + ")";
  return Line;
}
