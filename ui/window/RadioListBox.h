#pragma once
// A one-column group of radio buttons drawn as one control, so that 64
// entries fit the designed height: items are spread evenly over the box.
// More than 64 items keep the rows of 64 and scroll (a scroll bar at the
// right, the wheel, and the arrow keys keep the selected item in view).
// The item texts get a pixel size of their own, small enough that capitals,
// descenders and underscores stay inside their row with a clear pixel line
// between neighbouring rows; the title keeps the control's font.

#include <QFont>
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QScrollBar;

class TRadioListBox : public QGroupBox {
 public:
  explicit TRadioListBox(QWidget *Parent);
  void SetItems(const QStringList &Items);
  const QStringList &Items() const { return Entries; }
  // The most rows shown at once; more items scroll.
  static constexpr int RowsShown = 64;
  int FirstShown() const;
  int ItemIndex() const { return Index; }
  void SetItemIndex(int Value);  // shows the index; runs no handler
  // Called with the index the user picked (mouse or arrow keys).
  std::function<void(int)> OnPick;

  QRect ItemRect(int Item) const;
  int ItemAt(const QPoint &Point) const;
  // The font of the item texts and where an item's text starts on its baseline.
  const QFont &ItemFont() const { return TextFont; }
  QPoint TextOrigin(int Item) const;

 protected:
  void paintEvent(QPaintEvent *Event) override;
  void mousePressEvent(QMouseEvent *Event) override;
  void keyPressEvent(QKeyEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;
  void changeEvent(QEvent *Event) override;
  void wheelEvent(QWheelEvent *Event) override;

 private:
  QRect ItemsArea() const;
  int Rows() const;
  void PlaceScrollBar();
  void ShowItem(int Item);
  QScrollBar *Scroll = nullptr;
  int SmallestRowHeight() const;
  void FitItemFont();
  QStringList Entries;
  int Index = -1;
  QFont TextFont;
  int InkAbove = 0;  // solid ink above the baseline: the height of capitals and digits
  int InkBelow = 0;  // ink below the baseline: underscores and descenders
};
