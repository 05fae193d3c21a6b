#pragma once
// The toolbar's Rank button: a picture button on the toolbar panel right of
// the load-candidate button (same size and spacing), with the tooltip
// "Rank". A click runs the Rank command (runs/commands/RankCommand.h) through
// the window's handler runner, a wait cursor meanwhile; a box that does not
// wait for an answer then names the file and the fastest entry. Errors go to
// the window's default error handler.
//
//   AddRankButton(Panel1, *this, Form);   // in the window's constructor

#include "harness/rank/RankingRun.h"
#include "ui/toolbar/HandlerRunner.h"

class QToolButton;
class QWidget;
class TMainForm;

// Its place on the panel: the load-candidate button's plus one spacing of 32.
constexpr int RankButtonLeft = 176;
constexpr int RankButtonTop = 8;

// The box's text after a ranking: "Ranking of 64 entries in 150 rounds
// (178 s) appended to <file>.\nFastest: <line's name, total and interval>".
std::string RankDoneText(const TRankingResult &Result, const std::string &FileName);

QToolButton *AddRankButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form,
                           const TRankSettings &Settings = TRankSettings{});
