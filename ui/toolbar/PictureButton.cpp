#include "ui/toolbar/PictureButton.h"

#include <QToolButton>

QToolButton *NewPictureButton(QWidget *Panel, const QString &Name, const QIcon &Picture, const QString &ToolTip,
                              int Left, int Top) {
  auto *Button = new QToolButton(Panel);
  Button->setObjectName(Name);
  Button->setIcon(Picture);
  Button->setToolTip(ToolTip);
  Button->setAutoRaise(true);
  // Like the designed picture buttons: no stop of the Tab key.
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setGeometry(Left, Top, 23, 22);
  return Button;
}
