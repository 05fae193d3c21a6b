#pragma once
// The toolbar's Standings button: a picture button on the toolbar panel
// right of the Profile button (same size and spacing), with the tooltip
// "Standings". A click opens the standings window (ui/standings/) on the
// default store, or brings the open one to the front.
//
//   AddStandingsButton(Panel1);   // in the window's constructor

#include "ui/toolbar/PictureButton.h"

class QToolButton;
class QWidget;

// Its place on the panel: the slot right of the Profile button.
constexpr int StandingsButtonLeft = PictureButtonLeft(7);
constexpr int StandingsButtonTop = 8;

QToolButton *AddStandingsButton(QWidget *Panel);
