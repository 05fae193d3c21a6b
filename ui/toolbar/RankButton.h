#pragma once
// The toolbar's Rank button: a picture button on the toolbar panel right of
// the load-candidate button (same size and spacing), with the tooltip
// "Rank". A click runs the Rank command (runs/commands/RankCommand.h) through
// the window's handler runner, a wait cursor meanwhile, with the settings of
// the command line (RankSettingsFor: --rank-seconds); then the chart window
// (opened, or already open) draws the new ranking block with its places and
// whiskers, and a box that does not wait for an answer names the file, the
// first-place group and why the figures stand above Benchmark All's. Errors
// go to the window's default error handler.
//
//   AddRankButton(Panel1, *this, Form, [this](const auto &Lines) { ChartCommand->ShowRanking(Lines); });

#include <functional>
#include <string>
#include <vector>

#include "harness/rank/RankingRun.h"
#include "ui/toolbar/HandlerRunner.h"

class QToolButton;
class QWidget;
class TMainForm;

// Draws the lines of the new ranking block (the chart window's ShowRanking).
using TRankingShown = std::function<void(const std::vector<std::string> &RankingLines)>;

// Its place on the panel: the load-candidate button's plus one spacing of 32.
constexpr int RankButtonLeft = 176;
constexpr int RankButtonTop = 8;

// The box's text after a ranking: "Ranking of 64 entries in 150 rounds
// (58 s) appended to <file>.\nTied for first: <entries> (within 0.8 %)",
// the clock sentence, and the sentence on Benchmark All's figures.
std::string RankDoneText(const TRankingResult &Result, const std::string &FileName);

// Shown: where the new block is drawn (empty: nowhere). Settings: null for
// those of the form's command line.
QToolButton *AddRankButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form, TRankingShown Shown,
                           const TRankSettings *Settings = nullptr);
