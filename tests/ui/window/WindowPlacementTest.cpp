#include "ui/window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QSize Designed(848, 691);
constexpr int Bar = 16;

}  // namespace

TEST(WindowPlacement, KeepsTheDesignedSizeWhereItFitsAndOtherwiseWhatFitsInsideTheArea) {
  const struct {
    QRect Available;
    QMargins Frame;
    QPoint FrameTopLeft;
    QSize Client;
    bool Scrolls;
  } Cases[] = {
      // Room enough: designed size, centred (frame included).
      {QRect(0, 0, 1600, 1000), QMargins(), QPoint(376, 154), Designed, false},
      {QRect(0, 0, 1600, 1000), QMargins(4, 30, 4, 4), QPoint(372, 137), Designed, false},
      {QRect(0, 32, 1920, 1048), QMargins(), QPoint(536, 210), Designed, false},
      // Exactly the frame's room.
      {QRect(0, 0, 856, 725), QMargins(4, 30, 4, 4), QPoint(0, 0), Designed, false},
      // A scale factor of 2 on 1600 x 1000: 800 x 500 logical pixels.
      {QRect(0, 0, 800, 500), QMargins(), QPoint(0, 0), QSize(800, 500), true},
      {QRect(0, 0, 800, 500), QMargins(4, 30, 4, 4), QPoint(0, 0), QSize(792, 466), true},
      // Too low only: the designed width plus a vertical scroll bar.
      {QRect(0, 0, 1600, 600), QMargins(), QPoint((1600 - 848 - Bar) / 2, 0), QSize(848 + Bar, 600), true},
      // Too narrow only: the designed height plus a horizontal scroll bar.
      {QRect(100, 0, 800, 1000), QMargins(), QPoint(100, (1000 - 691 - Bar) / 2), QSize(800, 691 + Bar), true},
      // Wide enough for the design but not for it and the bar.
      {QRect(0, 0, 850, 600), QMargins(), QPoint(0, 0), QSize(850, 600), true},
  };
  for (const auto &Case : Cases) {
    const TWindowPlace Place = PlaceWindow(Designed, Case.Frame, Case.Available, Bar);
    SCOPED_TRACE(::testing::Message() << Case.Available.width() << "x" << Case.Available.height());
    EXPECT_EQ(Place.FrameTopLeft, Case.FrameTopLeft);
    EXPECT_EQ(Place.Client, Case.Client);
    EXPECT_EQ(Place.Scrolls, Case.Scrolls);
    // The frame lies inside the area.
    const QRect Frame(Place.FrameTopLeft, Place.Client.grownBy(Case.Frame));
    EXPECT_TRUE(Case.Available.contains(Frame)) << Frame.x() << "," << Frame.y();
  }
}
