#pragma once
// The toolbar's deep validation button: a picture button on the toolbar
// panel right of the print button (same size and spacing), with the tooltip
// "Deep validation". A click runs the deep suite on the selected entry
// through the window's handler runner.
//
//   AddDeepValidationButton(Panel1, *this, Form);   // in the window's constructor

#include "ui/toolbar/HandlerRunner.h"

class QToolButton;
class QWidget;
class TMainForm;

// Its place on the panel: Print's place plus one spacing of 32 pixels.
constexpr int DeepValidationButtonLeft = 80;
constexpr int DeepValidationButtonTop = 8;

QToolButton *AddDeepValidationButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form);
