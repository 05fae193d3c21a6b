// The main window at QT_SCALE_FACTOR=2 on a screen of 1600 x 1000 pixels
// (800 x 500 logical): it opens inside the screen, its controls keep their
// designed places in a client area that scrolls, and Tab scrolls the focused
// control into view. A program of its own, since the scale factor holds for
// the whole application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "tests/ui/QtTestApplication.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"

namespace {

class WindowFitTest : public TStartedWindowTest {
 protected:
  void SetUp() override {
    // The application's screen and scale are fixed on the first call.
    TestApplication(1600, 1000, "2");
    TStartedWindowTest::SetUp();
    QApplication::setActiveWindow(Window.get());
  }
};

}  // namespace

TEST_F(WindowFitTest, OpensInsideTheScreenAtScaleTwoWithEveryControlInItsDesignedPlace) {
  QScreen *Screen = QGuiApplication::primaryScreen();
  ASSERT_EQ(Screen->devicePixelRatio(), 2.0);
  const QRect Available = Screen->availableGeometry();
  ASSERT_EQ(Available, QRect(0, 0, 800, 500));
  EXPECT_TRUE(Available.contains(Window->frameGeometry()))
      << Window->frameGeometry().x() << "," << Window->frameGeometry().y() << " "
      << Window->frameGeometry().width() << "x" << Window->frameGeometry().height();
  // The client keeps its designed size and places; the window scrolls it.
  QWidget *Client = Widget("ClientArea");
  ASSERT_NE(Client, nullptr);
  EXPECT_GE(Client->width(), 848);
  EXPECT_GE(Client->height(), 691);
  EXPECT_EQ(Widget("BenchmarkAllButton")->geometry(), QRect(592, 632, 97, 41));
  EXPECT_EQ(Widget("BitBtn1")->geometry(), QRect(744, 648, 75, 25));
  auto *Scroller = Window->findChild<QScrollArea *>(QStringLiteral("ClientScrollArea"));
  ASSERT_NE(Scroller, nullptr);
  EXPECT_TRUE(Scroller->verticalScrollBar()->isVisible());
  EXPECT_TRUE(Scroller->horizontalScrollBar()->isVisible());
}

TEST_F(WindowFitTest, TabScrollsTheFocusedControlIntoView) {
  auto *Scroller = Window->findChild<QScrollArea *>(QStringLiteral("ClientScrollArea"));
  ASSERT_NE(Scroller, nullptr);
  QWidget *Viewport = Scroller->viewport();
  // From the last control of the Tab order round to Benchmark All, the first.
  Widget("AlignCheckEdit")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  QWidget *Focus = QApplication::focusWidget();
  ASSERT_NE(Focus, nullptr);
  EXPECT_EQ(Focus->objectName().toStdString(), "BenchmarkAllButton");
  const QRect Shown(Focus->mapTo(Viewport, QPoint(0, 0)), Focus->size());
  EXPECT_TRUE(Viewport->rect().contains(Shown)) << Shown.x() << "," << Shown.y();
  // Enter on it would run all 64 benchmarks: the window only has to show it.
  // The scroll bars take no Tab stop: the designed order goes round.
  const std::vector<std::string> Order = {
      "ValidateAllButton", "BenchTestButton", "BenchmarkButton", "ValidateButton", "SpreadTestButton",
      "BitBtn1", "FunctionSelectionRadioGroup", "ClearButton", "AlignFunctionName1Edit", "AlignFunctionName2Edit",
      "AlignMaxSpreadBenchPercentageEdit", "CleanResultsButton", "AlignCheckButton", "AlignCheckEdit",
      "BenchmarkAllButton"};
  std::vector<std::string> Visited;
  for (size_t I = 0; I < Order.size(); ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    Visited.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(Visited, Order);
}

// Scrolled to the far corner, the toolbar still shows at the top of what
// shows of the client, and F6 reaches a picture button in view.
TEST_F(WindowFitTest, TheToolbarStaysInViewWhereTheClientScrolls) {
  auto *Scroller = Window->findChild<QScrollArea *>(QStringLiteral("ClientScrollArea"));
  ASSERT_NE(Scroller, nullptr);
  QWidget *Viewport = Scroller->viewport();
  Scroller->verticalScrollBar()->setValue(Scroller->verticalScrollBar()->maximum());
  Scroller->horizontalScrollBar()->setValue(Scroller->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  ASSERT_GT(Scroller->verticalScrollBar()->value(), 0);
  QWidget *Panel = Widget("Panel1");
  EXPECT_EQ(Panel->mapTo(Viewport, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_LE(Panel->width(), Viewport->width());
  Widget("ValidateAllButton")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
  QApplication::processEvents();
  QWidget *Focus = QApplication::focusWidget();
  ASSERT_NE(Focus, nullptr);
  EXPECT_EQ(Focus->parentWidget(), Panel);
  const QRect Shown(Focus->mapTo(Viewport, QPoint(0, 0)), Focus->size());
  EXPECT_TRUE(Viewport->rect().contains(Shown)) << Shown.x() << "," << Shown.y();
}
