/*
 * Draws a radio group as one widget and turns clicks and keys into picks. Painting and mouse
 * hit-testing share the same row geometry, so a click finds the row drawn under it. Input only
 * reports the wanted row through OnPick; the mark moves when SetItemIndex is called.
 */
#include "ui/RadioListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

TRadioListBox::TRadioListBox(QWidget *Parent) : QGroupBox(Parent) { setFocusPolicy(Qt::StrongFocus); }

void TRadioListBox::SetItems(const QStringList &Items) {
  Entries = Items;
  update();
}

// The value is not range-checked: one that matches no row, such as -1, leaves every button
// unmarked.
void TRadioListBox::SetItemIndex(int Value) {
  if (Index == Value) return;
  Index = Value;
  update();
}

QRect TRadioListBox::ItemsArea() const {
  const int Top = fontMetrics().height() + 2;
  return QRect(8, Top, width() - 12, height() - Top - 4);
}

QRect TRadioListBox::ItemRect(int Item) const {
  const QRect Area = ItemsArea();
  // An empty list counts as one row, which avoids dividing by zero.
  const int Count = Entries.isEmpty() ? 1 : static_cast<int>(Entries.size());
  // Multiplying before dividing spreads the leftover pixels and makes neighbours share an edge:
  // height 100 with 3 items gives offsets 0, 33, 66 and 100, so rows of 33, 33 and 34.
  const int Y0 = Area.top() + Area.height() * Item / Count;
  const int Y1 = Area.top() + Area.height() * (Item + 1) / Count;
  return QRect(Area.left(), Y0, Area.width(), Y1 - Y0);
}

int TRadioListBox::ItemAt(const QPoint &Point) const {
  for (int I = 0; I < Entries.size(); ++I)
    if (ItemRect(I).contains(Point)) return I;
  return -1;
}

void TRadioListBox::paintEvent(QPaintEvent *Event) {
  QGroupBox::paintEvent(Event);
  QPainter Painter(this);
  const int Indicator = 8;
  for (int I = 0; I < Entries.size(); ++I) {
    const QRect Row = ItemRect(I);
    QStyleOptionButton Option;
    Option.initFrom(this);
    Option.rect = QRect(Row.left(), Row.center().y() - Indicator / 2, Indicator, Indicator);
    // Focus is shown once, by the frame around the selected text below.
    Option.state &= ~QStyle::State_HasFocus;
    Option.state |= (I == Index) ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &Option, &Painter, this);
    // Two extra pixels above and below keep letters from being clipped in tight rows.
    const QRect TextRect(Row.left() + Indicator + 4, Row.top() - 2, Row.width() - Indicator - 4,
                         Row.height() + 4);
    Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Entries[I]);
    if (I == Index && hasFocus()) {
      QStyleOptionFocusRect Focus;
      Focus.initFrom(this);
      Focus.rect = TextRect.adjusted(-1, 1, 0, -1);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, &Painter, this);
    }
  }
}

void TRadioListBox::mousePressEvent(QMouseEvent *Event) {
  const int Item = ItemAt(Event->position().toPoint());
  if (Event->button() == Qt::LeftButton && Item >= 0 && OnPick) {
    setFocus(Qt::MouseFocusReason);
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
  // Moves stop at the ends without wrapping. From -1, Down picks row 0 while Up gives -2 and is
  // dropped; End on an empty list gives -1, also dropped.
  if (Item >= 0 && Item < Entries.size() && Item != Index && OnPick) OnPick(Item);
}
