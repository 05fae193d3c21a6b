/*
 * Makes the button and gives its click a guarded pointer to one window, which is created when
 * there is none and otherwise reloaded and brought forward.
 */
#include "ui/toolbar/StandingsButton.h"

#include <QPointer>
#include <QToolButton>

#include "runs/standings/store/StandingsStore.h"
#include "ui/standings/StandingsWindow.h"
#include "ui/toolbar/ButtonPictures.h"
#include "ui/toolbar/PictureButton.h"

QToolButton *AddStandingsButton(QWidget *Panel) {
  QToolButton *Button = NewPictureButton(Panel, QStringLiteral("StandingsSpeedButton"), StandingsPicture(),
                                         QStringLiteral("Standings"), StandingsButtonLeft, StandingsButtonTop);
  // Shared storage keeps the pointer alive inside the stored lambda. Closing deletes the window,
  // the QPointer turns null, and the next click builds a new one.
  auto Window = std::make_shared<QPointer<TStandingsWindow>>();
  QObject::connect(Button, &QToolButton::clicked, Button, [Button, Window] {
    if (Window->isNull()) {
      *Window = new TStandingsWindow(Button->window(), DefaultStoreUrl());
      (*Window)->setAttribute(Qt::WA_DeleteOnClose);
    } else {
      (*Window)->Reload();
    }
    (*Window)->show();
    (*Window)->raise();
    (*Window)->activateWindow();
  });
  return Button;
}
