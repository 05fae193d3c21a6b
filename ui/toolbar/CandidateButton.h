#pragma once
// The toolbar's "Load candidate" picture button (x=144, the size and
// spacing of Save and Print): asks for an object file and hands its name on.

#include <QToolButton>
#include <functional>
#include <string>

constexpr int LoadCandidateButtonLeft = 144;

// Creates the button on Panel; Load gets the chosen file's name (8-bit, as
// the file system spells it) and is not called when the user cancels.
QToolButton *CreateLoadCandidateButton(QWidget *Panel, std::function<void(const std::string &File)> Load);
