#pragma once
// Where the main window opens: inside the screen's available area, at any
// scale factor.
//
//   const TWindowPlace Place = PlaceWindow(QSize(848, 691), Frame, Screen->availableGeometry(), 16);
//   resize(Place.Client); move(Place.FrameTopLeft);
//
// Where the designed client size fits (with the frame) it is kept and the
// window is centred in the area. Where it does not, the client gets what
// fits, the part that does not fit is reached by scroll bars (their room
// is added where there is space for it), and the frame is centred in what
// remains. All in the screen's logical pixels. Data in, value out.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

struct TWindowPlace {
  QPoint FrameTopLeft;  // where the frame's top-left corner goes
  QSize Client;         // the client area's size
  bool Scrolls = false; // the designed client does not fit
};

TWindowPlace PlaceWindow(const QSize &Designed, const QMargins &Frame, const QRect &Available, int ScrollBarExtent);
