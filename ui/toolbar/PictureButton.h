#pragma once
// A picture button of the toolbar panel, as all of them are made: its name,
// picture and tooltip, flat until the mouse is over it, no stop of the Tab
// key, 23 x 22 at its place on the panel.
//
//   QToolButton *Button = NewPictureButton(Panel, "RankSpeedButton", RankPicture(), "Rank", Left, Top);

#include <QIcon>
#include <QString>

class QToolButton;

// The picture buttons stand in one row from Save on, 32 pixels apart:
// 0 Save, 1 Print, 2 Deep validation, 3 Chart, 4 Load candidate, 5 Rank,
// 6 Profile, 7 Standings, 8 Stop. A new button takes the next slot and PictureButtonSlots grows;
// the labels of the panel start right of the last slot.
constexpr int PictureButtonLeft(int Slot) { return 16 + 32 * Slot; }
constexpr int PictureButtonSlots = 9;
class QWidget;

QToolButton *NewPictureButton(QWidget *Panel, const QString &Name, const QIcon &Picture, const QString &ToolTip,
                              int Left, int Top);
