#include "ui/toolbar/DeepValidationButton.h"

#include <QToolButton>

#include "app/deep/DeepValidationHandler.h"
#include "ui/toolbar/ButtonPictures.h"

QToolButton *AddDeepValidationButton(QWidget *Panel, THandlerRunner &Runner, TMainForm &Form) {
  auto *Button = new QToolButton(Panel);
  Button->setObjectName(QStringLiteral("DeepValidationSpeedButton"));
  Button->setIcon(DeepValidationPicture());
  Button->setAutoRaise(true);
  // Like the other picture buttons: no stop of the Tab key.
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setGeometry(DeepValidationButtonLeft, DeepValidationButtonTop, 23, 22);
  Button->setToolTip(QStringLiteral("Deep validation"));
  QObject::connect(Button, &QToolButton::clicked, Button,
                   [&Runner, &Form] { Runner.Run([&Form] { DeepValidateSelectedEntry(Form); }); });
  return Button;
}
