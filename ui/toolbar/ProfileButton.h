#pragma once
// The toolbar's Profile button: a picture button on the toolbar panel right
// of the Rank button (same size and spacing), with the tooltip "Profile". A
// click runs the Profile command on the form (app/profile/FormProfile.h)
// through the window's handler runner, a wait cursor meanwhile; a box that
// does not wait for an answer then shows where each candidate wins and
// names the file. Errors go to the window's default error handler.
//
//   AddProfileButton(Panel1, *this, Form);   // in the window's constructor

#include <string>

#include "harness/profile/ProfileRun.h"
#include "ui/toolbar/HandlerRunner.h"
#include "ui/toolbar/PictureButton.h"

class QToolButton;
class QWidget;
class TMainForm;

// Its place on the panel: the slot right of the Rank button.
constexpr int ProfileButtonLeft = PictureButtonLeft(6);
constexpr int ProfileButtonTop = 8;

// The box's text: "Profile of 17 entries appended to <file>.", the
// summary (runs/commands/ProfileCommand.h), and a note when the selected
// loaded candidate was left out.
std::string ProfileDoneText(const TProfileResult &Result, const std::string &FileName, bool LeftOutSelection);

QToolButton *AddProfileButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form,
                              const TProfileSettings &Settings);
QToolButton *AddProfileButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form);
