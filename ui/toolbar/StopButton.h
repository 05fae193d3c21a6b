#pragma once
// The toolbar's Stop button: a picture button on the toolbar panel right of
// the other picture buttons (same size and spacing), with the tooltip "Stop (Esc)".
// It can be clicked only while a run is under way; a click asks the run to
// end at its next entry or sample boundary (harness/context/RunProgress.h),
// at once, not after the run as other input would be.
//
//   QToolButton *Stop = AddStopButton(Panel1, Form.Context.Progress);   // in the window's constructor

#include "ui/toolbar/PictureButton.h"

class QToolButton;
class QWidget;
class TRunProgress;

constexpr int StopButtonLeft = PictureButtonLeft(8);
constexpr int StopButtonTop = 8;

QToolButton *AddStopButton(QWidget *Panel, TRunProgress &Progress);
