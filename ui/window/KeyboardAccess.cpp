/*
 * Adds key handling on top of finished widgets through one event filter and three window
 * shortcuts. Push buttons get the filter at construction, toolbar buttons when F6 enters the
 * toolbar. From then on the filter turns keys into clicks or focus moves, and Previous remembers
 * where the focus has to return. Buttons are looked up when a key needs them, so no list of them
 * can go stale.
 */
#include "ui/window/KeyboardAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

class TKeyboardAccess : public QObject {
 public:
  TKeyboardAccess(QWidget *Window, QWidget *Toolbar) : QObject(Window), Window(Window), Toolbar(Toolbar) {
    // Push buttons created after this point get no filter, so the window's widgets must exist
    // first. The window() test leaves out buttons of other top-level windows owned by this one.
    for (QPushButton *Button : Window->findChildren<QPushButton *>())
      if (Button->window() == Window) Button->installEventFilter(this);
    auto *ToToolbar = new QShortcut(QKeySequence(Qt::Key_F6), Window);
    QObject::connect(ToToolbar, &QShortcut::activated, this, [this] {
      if (InToolbar())
        Leave();
      else
        Enter();
    });
    AddClickShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), "SaveReportSpeedButton");
    AddClickShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), "PrintReportSpeedButton");
  }

 protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override {
    auto *Button = qobject_cast<QAbstractButton *>(Watched);
    if (Button == nullptr) return false;
    const bool OnToolbar = Button->parentWidget() == Toolbar;
    if (OnToolbar && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
      // Picture buttons are flat until the mouse rests on them; the one
      // with the focus is drawn raised instead.
      if (auto *Tool = qobject_cast<QToolButton *>(Button)) Tool->setAutoRaise(Event->type() == QEvent::FocusOut);
      return false;
    }
    if (Event->type() != QEvent::KeyPress) return false;
    const auto *Key = static_cast<QKeyEvent *>(Event);
    // The keypad's Enter arrives with KeypadModifier set; dropping it lets both Enter keys pass
    // the test for no modifier.
    const Qt::KeyboardModifiers Modifiers = Key->modifiers() & ~Qt::KeypadModifier;
    const bool Enter = (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) && Modifiers == Qt::NoModifier;
    if (Enter) {
      if (Button->isEnabled()) Button->click();
      // The key is consumed even when the button is disabled, so it goes no further.
      return true;
    }
    if (!OnToolbar) return false;
    switch (Key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up: Move(Button, -1); return true;
      case Qt::Key_Right:
      case Qt::Key_Down: Move(Button, +1); return true;
      case Qt::Key_Home: Move(nullptr, +1); return true;
      case Qt::Key_End: Move(nullptr, -1); return true;
      // Consuming Tab here keeps Qt from also moving the focus one step on.
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab: Leave(); return true;
      default: return false;
    }
  }

 private:
  // The picture buttons that can be used now, from left to right.
  QList<QAbstractButton *> Buttons() const {
    QList<QAbstractButton *> Found;
    for (QAbstractButton *Button : Toolbar->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
      if (Button->isVisible() && Button->isEnabled()) Found.append(Button);
    // Sorting by x makes the arrow keys follow the screen, not the order of creation; buttons with
    // equal x keep their child order.
    std::stable_sort(Found.begin(), Found.end(),
                     [](const QAbstractButton *A, const QAbstractButton *B) { return A->x() < B->x(); });
    return Found;
  }

  bool InToolbar() const {
    const QWidget *Focus = QApplication::focusWidget();
    return Focus != nullptr && Focus->parentWidget() == Toolbar;
  }

  void Enter() {
    const QList<QAbstractButton *> Found = Buttons();
    if (Found.isEmpty()) return;
    // Saved after the empty check and before the focus moves, or Leave would have the wrong place
    // to return to.
    Previous = QApplication::focusWidget();
    // Repeating this at each F6 is harmless: Qt keeps a single entry per filter object.
    for (QAbstractButton *Button : Found) Button->installEventFilter(this);
    Found.first()->setFocus(Qt::ShortcutFocusReason);
  }

  void Leave() {
    // Previous is a QPointer, so it reads as null once its widget is deleted. A missing, hidden or
    // disabled widget sends the focus to BenchmarkAllButton instead.
    if (Previous != nullptr && Previous->isVisible() && Previous->isEnabled())
      Previous->setFocus(Qt::ShortcutFocusReason);
    else if (QWidget *First = Window->findChild<QWidget *>(QStringLiteral("BenchmarkAllButton")))
      First->setFocus(Qt::ShortcutFocusReason);
  }

  // The button Step places from From along the toolbar, round at the ends;
  // from nowhere, +1 gives the first and -1 the last.
  void Move(QAbstractButton *From, int Step) {
    const QList<QAbstractButton *> Found = Buttons();
    if (Found.isEmpty()) return;
    // With five buttons, End gives At 0 and Step -1: -1 % 5 is -1, plus 5 is 4, the last. Right on
    // the last gives 5 % 5 = 0, the first. Adding Count is needed because % keeps the minus sign.
    const qsizetype At = From == nullptr ? (Step > 0 ? -1 : 0) : Found.indexOf(From);
    const qsizetype Count = Found.size();
    Found[((At + Step) % Count + Count) % Count]->setFocus(Qt::ShortcutFocusReason);
  }

  void AddClickShortcut(const QKeySequence &Keys, const char *ButtonName) {
    auto *Shortcut = new QShortcut(Keys, Window);
    // The lambda keeps the bare pointer ButtonName, so callers must pass text that lives as long
    // as the shortcut, such as a literal.
    QObject::connect(Shortcut, &QShortcut::activated, this, [this, ButtonName] {
      auto *Button = Toolbar->findChild<QAbstractButton *>(QString::fromLatin1(ButtonName));
      if (Button != nullptr && Button->isEnabled()) Button->click();
    });
  }

  QWidget *Window;
  QWidget *Toolbar;
  QPointer<QWidget> Previous;
};

}  // namespace

// The window is the object's parent and deletes it, so no pointer is kept.
void InstallKeyboardAccess(QWidget *Window, QWidget *Toolbar) { new TKeyboardAccess(Window, Toolbar); }
