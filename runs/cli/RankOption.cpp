#include "runs/cli/RankOption.h"

bool RankRequested(const std::vector<std::string> &Arguments) {
  for (const std::string &Argument : Arguments)
    if (Argument == RankOption) return true;
  return false;
}
