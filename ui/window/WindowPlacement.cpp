/*
 * Computes a window's client size and position from plain values: the room left inside the frame,
 * then the scroll bars needed, then the size and the centred corner.
 */
#include "ui/window/WindowPlacement.h"

#include <algorithm>

TWindowPlace PlaceWindow(const QSize &Designed, const QMargins &Frame, const QRect &Available, int ScrollBarExtent) {
  const int RoomWidth = std::max(1, Available.width() - Frame.left() - Frame.right());
  const int RoomHeight = std::max(1, Available.height() - Frame.top() - Frame.bottom());
  // A scroll bar for one direction takes room from the other, which may
  // then need its own.
  bool Across = Designed.width() > RoomWidth, Down = Designed.height() > RoomHeight;
  // With a room of 850 by 680, a design of 848 by 691 and bars of 16, Down is set first; 848 + 16
  // exceeds 850, so Across follows.
  for (int Pass = 0; Pass < 2; ++Pass) {
    Across = Across || Designed.width() + (Down ? ScrollBarExtent : 0) > RoomWidth;
    Down = Down || Designed.height() + (Across ? ScrollBarExtent : 0) > RoomHeight;
  }
  TWindowPlace Place;
  Place.Scrolls = Across || Down;
  Place.Client = QSize(std::min(RoomWidth, Designed.width() + (Down ? ScrollBarExtent : 0)),
                       std::min(RoomHeight, Designed.height() + (Across ? ScrollBarExtent : 0)));
  const int FrameWidth = Place.Client.width() + Frame.left() + Frame.right();
  const int FrameHeight = Place.Client.height() + Frame.top() + Frame.bottom();
  // A frame larger than the area starts at its top-left corner instead of beyond it.
  Place.FrameTopLeft = QPoint(Available.left() + std::max(0, (Available.width() - FrameWidth) / 2),
                              Available.top() + std::max(0, (Available.height() - FrameHeight) / 2));
  return Place;
}
