/*
 * Makes the button disabled and ties its click to RequestStop; the main window's Sync switches it
 * on and off, and Progress has to outlive it.
 */
#include "ui/toolbar/StopButton.h"

#include <QToolButton>

#include "harness/context/RunProgress.h"
#include "ui/toolbar/ButtonPictures.h"

QToolButton *AddStopButton(QWidget *Panel, TRunProgress &Progress) {
  QToolButton *Button = NewPictureButton(Panel, QStringLiteral("StopSpeedButton"), StopPicture(),
                                         QStringLiteral("Stop (Esc)"), StopButtonLeft, StopButtonTop);
  Button->setEnabled(false);
  QObject::connect(Button, &QToolButton::clicked, Button, [&Progress] { Progress.RequestStop(); });
  return Button;
}
