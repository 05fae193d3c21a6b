/*
 * Turns parsed options into one command: each row pairs a test on the options with the function
 * that runs it, and the lookup returns the first row whose test holds.
 */
#include "app/batch/UnattendedCommands.h"

#include "app/batch/UnattendedDeepValidation.h"
#include "app/batch/UnattendedRank.h"
#include "app/batch/UnattendedReplay.h"
#include "app/batch/UnattendedRunAll.h"
#include "runs/cli/DeepValidationRun.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/cli/RankOption.h"
#include "runs/cli/RankRun.h"
#include "runs/cli/ReplayRun.h"

namespace {

using TOptions = TProgramOptions;

// Row order alone settles conflicts: with both BenchmarkAll and Rank set, the "-B" row matches
// first and no ranking starts. The members are plain function pointers, so these lambdas cannot
// capture anything.
const std::vector<TUnattendedCommand> Rows = {
    {"-B", [](const TOptions &Options) { return Options.Batch.BenchmarkAll; }, RunUnattendedBenchmarkAll},
    {"-V", [](const TOptions &Options) { return Options.Batch.ValidateAll; }, RunUnattendedValidateAll},
    {RankOption, [](const TOptions &Options) { return Options.Rank; },
     [](TMainForm &Form, const TOptions &Options) { RunUnattendedRanking(Form, Options, RankSettingsFor(Options)); }},
    {DeepValidateOption, [](const TOptions &Options) { return Options.DeepValidate; },
     [](TMainForm &Form, const TOptions &Options) { RunUnattendedDeepValidation(Form, Options); }},
    {ReplayOption, [](const TOptions &Options) { return !Options.Replay.empty(); }, RunUnattendedReplay},
};

}  // namespace

const std::vector<TUnattendedCommand> &UnattendedCommands() { return Rows; }

// The pointer leads into Rows, so the caller does not own it.
const TUnattendedCommand *UnattendedCommandFor(const TProgramOptions &Options) {
  for (const TUnattendedCommand &Command : Rows)
    if (Command.Asked(Options)) return &Command;
  return nullptr;
}
