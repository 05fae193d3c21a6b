/*
 * Builds the button whose click hands the deep validation of the form's selected entry to the
 * window's runner.
 */
#include "ui/toolbar/DeepValidationButton.h"

#include <QToolButton>

#include "app/deep/DeepValidationHandler.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

QToolButton *AddDeepValidationButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form) {
  QToolButton *Button = NewPictureButton(Panel, QStringLiteral("DeepValidationSpeedButton"), DeepValidationPicture(),
                                         QStringLiteral("Deep validation"), DeepValidationButtonLeft,
                                         DeepValidationButtonTop);
  // Runner and Form are held by reference and used at each click, so both must outlive the button.
  QObject::connect(Button, &QToolButton::clicked, Button,
                   [&Runner, &Form] { Runner.Run([&Form] { DeepValidateSelectedEntry(Form); }); });
  return Button;
}
