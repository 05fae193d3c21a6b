#pragma once
// A one-column group of radio buttons drawn as one control, so that 64
// entries fit the designed height: items are spread evenly over the box.

#include <QGroupBox>
#include <QStringList>
#include <functional>

class TRadioListBox : public QGroupBox {
 public:
  explicit TRadioListBox(QWidget *Parent);
  void SetItems(const QStringList &Items);
  int ItemIndex() const { return Index; }
  void SetItemIndex(int Value);  // shows the index; runs no handler
  // Called with the index the user picked (mouse or arrow keys).
  std::function<void(int)> OnPick;

  QRect ItemRect(int Item) const;
  int ItemAt(const QPoint &Point) const;

 protected:
  void paintEvent(QPaintEvent *Event) override;
  void mousePressEvent(QMouseEvent *Event) override;
  void keyPressEvent(QKeyEvent *Event) override;

 private:
  QRect ItemsArea() const;
  QStringList Entries;
  int Index = -1;
};
