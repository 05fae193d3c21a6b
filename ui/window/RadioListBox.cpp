/*
 * Shows a list of radio choices as one widget and turns clicks and keys into picks. ItemRect maps
 * an item to its row from the box's contents, the item count and the scroll position; painting,
 * hit testing and text placement all build on it, so what is drawn and what is clicked agree. A
 * pick only calls OnPick; the selection moves when SetItemIndex is called.
 */
#include "ui/window/RadioListBox.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr int IndicatorSize = 8;
constexpr int IndicatorGap = 4;
constexpr int SmallestPixelSize = 6;
// The pixel line at the top of every row that no solid ink of the row's text
// covers, so that the underscores of one row do not run into the capitals of
// the next; only the faint overshoot of round capitals may touch it.
constexpr int ClearLine = 1;

}  // namespace

TRadioListBox::TRadioListBox(QWidget *Parent) : QGroupBox(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  Scroll = new QScrollBar(Qt::Vertical, this);
  Scroll->setFocusPolicy(Qt::NoFocus);
  Scroll->hide();
  QObject::connect(Scroll, &QScrollBar::valueChanged, this, [this] { update(); });
  FitItemFont();
}

void TRadioListBox::SetItems(const QStringList &Items) {
  Entries = Items;
  // The bar needs its new range before ShowItem runs, since setValue clamps to the current one.
  PlaceScrollBar();
  FitItemFont();
  ShowItem(Index);
  update();
}

void TRadioListBox::SetItemIndex(int Value) {
  if (Index == Value) return;
  Index = Value;
  ShowItem(Index);
  update();
}

// The rows sharing the box's height: every item, up to RowsShown.
int TRadioListBox::Rows() const {
  // An empty list counts as one row, so the divisions by Rows() never meet zero.
  const int Count = Entries.isEmpty() ? 1 : static_cast<int>(Entries.size());
  return std::min(Count, RowsShown);
}

// isHidden reports the bar's own state, so this holds even before the window is shown, when
// isVisible would be false.
int TRadioListBox::FirstShown() const { return Scroll->isHidden() ? 0 : Scroll->value(); }

// The scroll bar stands at the right inside the frame, only while items
// are hidden.
void TRadioListBox::PlaceScrollBar() {
  const int Hidden = std::max(static_cast<int>(Entries.size()) - RowsShown, 0);
  // The value is the first item shown: 100 items give a range of 0 to 36, and 36 shows items 36 to
  // 99.
  Scroll->setRange(0, Hidden);
  Scroll->setPageStep(RowsShown);
  const QRect Inside = contentsRect();
  const int Width = Scroll->sizeHint().width();
  Scroll->setGeometry(Inside.right() - Width + 1, Inside.top(), Width, Inside.height());
  Scroll->setVisible(Hidden > 0);
}

// Scrolls no further than needed: from value 0, item 70 gives 7, so items 7 to 70 show.
void TRadioListBox::ShowItem(int Item) {
  if (Scroll->isHidden() || Item < 0) return;
  if (Item < Scroll->value()) Scroll->setValue(Item);
  if (Item >= Scroll->value() + RowsShown) Scroll->setValue(Item - RowsShown + 1);
}

// Inside the frame, below the title, left of the scroll bar when shown.
QRect TRadioListBox::ItemsArea() const {
  const QRect Inside = contentsRect();
  QRect Area(QPoint(8, Inside.top()), Inside.bottomRight());
  if (!Scroll->isHidden()) Area.setRight(Scroll->geometry().left() - 1);
  return Area;
}

QRect TRadioListBox::ItemRect(int Item) const {
  const QRect Area = ItemsArea();
  const int Count = Rows();
  const int Row = Item - FirstShown();
  // Both edges are rounded from the whole height, so neighbours meet without gaps and spare pixels
  // spread out: with 650 pixels and 64 rows, row 0 is 10 high and row 6, from 60 to 71, is 11.
  const int Y0 = Area.top() + Area.height() * Row / Count;
  const int Y1 = Area.top() + Area.height() * (Row + 1) / Count;
  return QRect(Area.left(), Y0, Area.width(), Y1 - Y0);
}

int TRadioListBox::SmallestRowHeight() const { return std::max(ItemsArea().height(), 0) / Rows(); }

int TRadioListBox::ItemAt(const QPoint &Point) const {
  // Scrolled-out items have rectangles above or below the area; this test keeps them from being
  // hit.
  if (!ItemsArea().contains(Point)) return -1;
  for (int I = 0; I < Entries.size(); ++I)
    if (ItemRect(I).contains(Point)) return I;
  return -1;
}

void TRadioListBox::wheelEvent(QWheelEvent *Event) {
  if (Scroll->isHidden()) {
    QGroupBox::wheelEvent(Event);
    return;
  }
  Scroll->setValue(Scroll->value() - Event->angleDelta().y() / 40);
}

QPoint TRadioListBox::TextOrigin(int Item) const {
  const QRect Row = ItemRect(Item);
  // A row of 14 with ink 7 above and 1 below leaves a slack of 5; 2 go on top, so the baseline is
  // 10 below the row's top.
  const int Slack = std::max(Row.height() - ClearLine - InkAbove - InkBelow, 0);
  return QPoint(Row.left() + IndicatorSize + IndicatorGap, Row.top() + ClearLine + Slack / 2 + InkAbove);
}

// Takes the largest pixel size, up to that of the control's font, at which
// the solid ink of every item text fits the smallest row with its clear line.
void TRadioListBox::FitItemFont() {
  const int Room = SmallestRowHeight() - ClearLine;
  // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize returns -1.
  const int Largest = std::max(QFontInfo(font()).pixelSize(), SmallestPixelSize);
  for (int Size = Largest; Size >= SmallestPixelSize; --Size) {
    QFont Candidate = font();
    Candidate.setPixelSize(Size);
    const QFontMetricsF Metrics(Candidate);
    qreal Below = 0;
    for (const QString &Entry : Entries) Below = std::max(Below, Metrics.tightBoundingRect(Entry).bottom());
    // Stored before the test, so when no size fits, the smallest one stays in use with its own ink
    // heights.
    TextFont = Candidate;
    InkAbove = static_cast<int>(std::ceil(Metrics.capHeight()));
    InkBelow = static_cast<int>(std::ceil(Below));
    if (InkAbove + InkBelow <= Room) return;
  }
}

void TRadioListBox::resizeEvent(QResizeEvent *Event) {
  QGroupBox::resizeEvent(Event);
  PlaceScrollBar();
  FitItemFont();
}

void TRadioListBox::changeEvent(QEvent *Event) {
  QGroupBox::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) FitItemFont();
}

void TRadioListBox::paintEvent(QPaintEvent *Event) {
  QGroupBox::paintEvent(Event);
  QPainter Painter(this);
  Painter.setFont(TextFont);
  const QFontMetrics Metrics(TextFont);
  Painter.setClipRect(ItemsArea());
  const int First = FirstShown();
  for (int I = First; I < std::min(static_cast<int>(Entries.size()), First + Rows()); ++I) {
    const QRect Row = ItemRect(I);
    QStyleOptionButton Option;
    Option.initFrom(this);
    Option.rect = QRect(Row.left(), Row.center().y() - IndicatorSize / 2, IndicatorSize, IndicatorSize);
    // initFrom copies the box's focus to every indicator; it is cleared because one frame around
    // the selected text shows it.
    Option.state &= ~QStyle::State_HasFocus;
    Option.state |= (I == Index) ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &Option, &Painter, this);
    const QPoint Origin = TextOrigin(I);
    Painter.drawText(Origin, Entries[I]);
    if (I == Index && hasFocus()) {
      QStyleOptionFocusRect Focus;
      Focus.initFrom(this);
      Focus.rect = QRect(Origin.x() - 2, Row.top(), Metrics.horizontalAdvance(Entries[I]) + 4, Row.height());
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &Painter, this);
    }
  }
}

void TRadioListBox::mousePressEvent(QMouseEvent *Event) {
  const int Item = ItemAt(Event->position().toPoint());
  if (Event->button() == Qt::LeftButton && Item >= 0 && OnPick) {
    setFocus(Qt::MouseFocusReason);
    // Unlike the keys, a click on the item already selected is reported too.
    OnPick(Item);
    return;
  }
  QGroupBox::mousePressEvent(Event);
}

void TRadioListBox::keyPressEvent(QKeyEvent *Event) {
  int Item = Index;
  switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: Item = Index - 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: Item = Index + 1; break;
    case Qt::Key_Home: Item = 0; break;
    case Qt::Key_End: Item = static_cast<int>(Entries.size()) - 1; break;
    default: QGroupBox::keyPressEvent(Event); return;
  }
  // The range test stops at both ends without wrapping. With no selection (-1), Down picks item 0
  // and Up gives -2, which is refused.
  if (Item >= 0 && Item < Entries.size() && Item != Index && OnPick) OnPick(Item);
}
