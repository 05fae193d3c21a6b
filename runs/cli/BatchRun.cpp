/*
 * Reduces a full parse of the arguments to three flags, so the parser's usage errors reach the
 * caller.
 */
#include "runs/cli/BatchRun.h"

#include "runs/cli/CommandLine.h"

TBatchSwitches ParseBatchSwitches(const std::vector<std::string> &Arguments) {
  const TCommandLine Line = ParseCommandLine(Arguments);
  TBatchSwitches Switches;
  Switches.DeleteResults = Line.Has("-C");
  Switches.BenchmarkAll = Line.Has("-B");
  Switches.ValidateAll = Line.Has("-V");
  return Switches;
}
