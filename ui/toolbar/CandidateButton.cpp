/*
 * Builds the button whose click opens a file dialog and passes the chosen name to the callback.
 */
#include "ui/toolbar/CandidateButton.h"

#include <QFile>
#include <QFileDialog>
#include <QToolButton>

#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

QToolButton *CreateLoadCandidateButton(QWidget *Panel, std::function<void(const std::string &File)> Load) {
  QToolButton *Button = NewPictureButton(Panel, QStringLiteral("LoadCandidateSpeedButton"), LoadCandidatePicture(),
                                         QStringLiteral("Load candidate"), LoadCandidateButtonLeft, 8);
  // The button is also the connection's context, so the handler and its copy of Load go away with
  // the button; the caller need not keep Load alive.
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, Load] {
    const QString Chosen = QFileDialog::getOpenFileName(
        Button->window(), QStringLiteral("Load candidate"), QString(),
        QStringLiteral("Object files (*.o);;All files (*)"));
    if (!Chosen.isEmpty()) Load(QFile::encodeName(Chosen).toStdString());
  });
  return Button;
}
