/*
 * Parses the given arguments afresh on each call, keeping nothing.
 */
#include "runs/cli/RankOption.h"

#include "runs/cli/CommandLine.h"

bool RankRequested(const std::vector<std::string> &Arguments) { return ParseCommandLine(Arguments).Has(RankOption); }
