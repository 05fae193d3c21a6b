#pragma once
// A picture button of the toolbar panel, as all of them are made: its name,
// picture and tooltip, flat until the mouse is over it, no stop of the Tab
// key, 23 x 22 at its place on the panel.
//
//   QToolButton *Button = NewPictureButton(Panel, "RankSpeedButton", RankPicture(), "Rank", Left, Top);

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

QToolButton *NewPictureButton(QWidget *Panel, const QString &Name, const QIcon &Picture, const QString &ToolTip,
                              int Left, int Top);
