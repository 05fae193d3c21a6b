#include "ui/toolbar/ButtonPictures.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygon>
#include <functional>

namespace {

constexpr int Side = 16;

// The disabled image: the normal one in grey, lighter.
QPixmap Greyed(const QPixmap &Normal) {
  QImage Image = Normal.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QColor C = Image.pixelColor(X, Y);
      const int Grey = 128 + qGray(C.rgb()) / 2;
      Image.setPixelColor(X, Y, QColor(Grey, Grey, Grey, C.alpha()));
    }
  return QPixmap::fromImage(Image);
}

QIcon Picture(const std::function<void(QPainter &)> &Draw) {
  QPixmap Normal(Side, Side);
  Normal.fill(Qt::transparent);
  {
    QPainter Painter(&Normal);
    Draw(Painter);
  }
  QIcon Icon;
  Icon.addPixmap(Normal, QIcon::Normal);
  Icon.addPixmap(Greyed(Normal), QIcon::Disabled);
  return Icon;
}

}  // namespace

QIcon SavePicture() {
  // A diskette: body, label and shutter.
  return Picture([](QPainter &P) {
    P.setPen(QColor(0, 0, 64));
    P.setBrush(QColor(32, 64, 160));
    P.drawRect(1, 1, 13, 13);
    P.setBrush(Qt::white);
    P.drawRect(3, 2, 9, 5);
    P.setBrush(QColor(192, 192, 192));
    P.drawRect(4, 9, 7, 5);
    P.fillRect(8, 10, 2, 3, QColor(32, 64, 160));
  });
}

QIcon PrintPicture() {
  // A printer with a sheet coming out of it.
  return Picture([](QPainter &P) {
    P.setPen(Qt::black);
    P.setBrush(Qt::white);
    P.drawRect(4, 1, 7, 5);
    P.setBrush(QColor(160, 160, 160));
    P.drawRect(1, 6, 13, 6);
    P.setBrush(Qt::white);
    P.drawRect(4, 10, 7, 5);
    P.fillRect(11, 8, 2, 1, QColor(0, 160, 0));
  });
}

QIcon ClosePicture() {
  // A door with a green arrow leaving it, as close buttons of this kind show.
  return Picture([](QPainter &P) {
    P.setPen(Qt::black);
    P.setBrush(QColor(176, 128, 64));
    P.drawRect(1, 1, 8, 13);
    P.fillRect(7, 7, 1, 2, Qt::black);
    P.setPen(QPen(QColor(0, 128, 0), 2));
    P.drawLine(8, 8, 14, 8);
    P.drawLine(12, 5, 14, 8);
    P.drawLine(12, 11, 14, 8);
  });
}

QIcon LoadCandidatePicture() {
  // An object file (a sheet with a folded corner and a row of code) and a
  // green arrow bringing it in.
  return Picture([](QPainter &P) {
    P.setPen(Qt::black);
    P.setBrush(Qt::white);
    P.drawPolygon(QPolygon({QPoint(5, 1), QPoint(11, 1), QPoint(14, 4), QPoint(14, 14), QPoint(5, 14)}));
    P.drawLine(11, 1, 11, 4);
    P.drawLine(11, 4, 14, 4);
    P.fillRect(7, 7, 5, 1, QColor(0, 0, 160));
    P.fillRect(7, 10, 4, 1, QColor(0, 0, 160));
    P.setPen(QPen(QColor(0, 128, 0), 2));
    P.drawLine(0, 11, 5, 11);
    P.drawLine(3, 8, 5, 11);
    P.drawLine(3, 14, 5, 11);
  });
}

QIcon ChartPicture() {
  // Three horizontal bars of different lengths on an axis.
  return Picture([](QPainter &P) {
    P.setPen(Qt::black);
    P.drawLine(1, 1, 1, 14);
    P.fillRect(2, 2, 12, 3, QColor(52, 101, 164));
    P.fillRect(2, 6, 7, 3, QColor(245, 121, 0));
    P.fillRect(2, 10, 10, 3, QColor(78, 154, 6));
  });
}

QIcon DeepValidationPicture() {
  // A magnifying glass over a green check mark.
  return Picture([](QPainter &P) {
    P.setPen(QPen(QColor(0, 128, 0), 2));
    P.drawLine(2, 7, 4, 10);
    P.drawLine(4, 10, 9, 3);
    P.setPen(QPen(QColor(0, 0, 64), 1));
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(5, 5, 6, 6);
    P.setPen(QPen(QColor(96, 64, 32), 2));
    P.drawLine(11, 11, 14, 14);
  });
}

QIcon RankPicture() {
  // A podium: the first place in the middle, highest, the second left,
  // the third right.
  return Picture([](QPainter &P) {
    P.setPen(Qt::black);
    P.setBrush(QColor(230, 180, 30));
    P.drawRect(5, 3, 5, 11);
    P.setBrush(QColor(190, 190, 200));
    P.drawRect(0, 7, 5, 7);
    P.setBrush(QColor(190, 120, 60));
    P.drawRect(10, 9, 5, 5);
  });
}

QIcon ProfilePicture() {
  // Two curves over a length axis that cross: where each one wins.
  return Picture([](QPainter &P) {
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Qt::black, 1));
    P.drawLine(1, 14, 15, 14);
    P.drawLine(1, 1, 1, 14);
    P.setPen(QPen(QColor(31, 119, 180), 2));
    P.drawLine(2, 11, 15, 2);
    P.setPen(QPen(QColor(255, 127, 14), 2));
    P.drawLine(2, 5, 15, 10);
  });
}

QIcon StopPicture() {
  // A red octagon with a white bar, as a stop sign.
  return Picture([](QPainter &P) {
    const QPointF Corners[] = {{4.5, 0.5}, {10.5, 0.5}, {14.5, 4.5}, {14.5, 10.5},
                               {10.5, 14.5}, {4.5, 14.5}, {0.5, 10.5}, {0.5, 4.5}};
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QColor(120, 0, 0));
    P.setBrush(QColor(200, 20, 20));
    P.drawPolygon(Corners, 8);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    P.drawRect(3, 6, 9, 3);
  });
}

QIcon StandingsPicture() {
  // A heat map: three rows of three cells, green where a routine is best.
  return Picture([](QPainter &P) {
    const QColor Colours[3][3] = {{QColor(60, 180, 75), QColor(200, 200, 60), QColor(230, 80, 45)},
                                  {QColor(200, 200, 60), QColor(60, 180, 75), QColor(230, 150, 45)},
                                  {QColor(60, 180, 75), QColor(230, 150, 45), QColor(230, 80, 45)}};
    P.setPen(Qt::black);
    for (int Row = 0; Row < 3; ++Row)
      for (int Column = 0; Column < 3; ++Column) {
        P.setBrush(Colours[Row][Column]);
        P.drawRect(1 + 5 * Column, 1 + 5 * Row, 4, 4);
      }
  });
}
