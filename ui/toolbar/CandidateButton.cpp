/*
 * Builds a toolbar button whose click opens a file dialog and passes a chosen name to the
 * callback.
 */
#include "ui/toolbar/CandidateButton.h"

#include <QFile>
#include <QFileDialog>

#include "ui/toolbar/ButtonPictures.h"

QToolButton *CreateLoadCandidateButton(QWidget *Panel, std::function<void(const std::string &File)> Load) {
  auto *Button = new QToolButton(Panel);
  Button->setObjectName(QStringLiteral("LoadCandidateSpeedButton"));
  Button->setIcon(LoadCandidatePicture());
  Button->setToolTip(QStringLiteral("Load candidate"));
  Button->setAutoRaise(true);
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setGeometry(LoadCandidateButtonLeft, 8, 23, 22);
  // Load is captured by value, so it outlives this call. The button is also the connection's
  // context and Panel's child, so all of it ends with the panel.
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, Load] {
    const QString Chosen = QFileDialog::getOpenFileName(
        Button->window(), QStringLiteral("Load candidate"), QString(),
        QStringLiteral("Object files (*.o);;All files (*)"));
    if (!Chosen.isEmpty()) Load(QFile::encodeName(Chosen).toStdString());
  });
  return Button;
}
