#pragma once
// The Rank command on the form: its ranking file, named by the program's
// version and the form's target, and the ranking into it with the window
// repainted after every round.
//
//   const TRankingResult Result = RankIntoFile(Form);

#include <string>

#include "runs/commands/RankCommand.h"

class TMainForm;

// The form's ranking file: its version and target.
std::string RankingFileName(const TMainForm &Form);

// Raises "Start-up did not complete: the ranking file is unknown" before
// start-up, else what RankIntoFile(FileName, ...) raises.
TRankingResult RankIntoFile(TMainForm &Form, const TRankProgress &Progress = nullptr,
                            const TRankSettings &Settings = TRankSettings{});
