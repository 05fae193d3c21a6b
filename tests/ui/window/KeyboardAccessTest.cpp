// The keyboard beyond the designed Tab order: Enter on buttons, F6 into the
// toolbar and along it, Ctrl+S and Ctrl+P.

#include "ui/window/KeyboardAccess.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "tests/ui/StartedWindow.h"
#include "ui/chart/ChartWindow.h"

namespace {

class KeyboardAccessTest : public TStartedWindowTest {
 protected:
  void SetUp() override {
    TStartedWindowTest::SetUp();
    QApplication::setActiveWindow(Window.get());
  }
  // A key pressed and released where the focus is, through the shortcut map.
  static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
    QApplication::processEvents();
  }
  static std::string Focused() {
    QWidget *Focus = QApplication::focusWidget();
    return Focus == nullptr ? "" : Focus->objectName().toStdString();
  }
};

}  // namespace

TEST_F(KeyboardAccessTest, EnterOrTheKeypadsEnterClicksTheFocusedButton) {
  for (Qt::KeyboardModifiers Modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
    Window->Run([this] { Form.ReportRichEdit.Lines.Append("a line"); });
    Widget("ClearButton")->setFocus(Qt::TabFocusReason);
    Press(Modifiers == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, Modifiers);
    EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  }
}

TEST_F(KeyboardAccessTest, F6ReachesTheToolbarArrowsMoveAlongItAndEscapeOrTabGoBack) {
  Widget("ValidateButton")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_F6);
  EXPECT_EQ(Focused(), "SaveReportSpeedButton");
  Press(Qt::Key_Right);
  EXPECT_EQ(Focused(), "PrintReportSpeedButton");
  Press(Qt::Key_Right);
  EXPECT_EQ(Focused(), "DeepValidationSpeedButton");
  Press(Qt::Key_End);
  EXPECT_EQ(Focused(), "StandingsSpeedButton");
  Press(Qt::Key_Left);
  EXPECT_EQ(Focused(), "ProfileSpeedButton");
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);  // round to the first
  EXPECT_EQ(Focused(), "SaveReportSpeedButton");
  Press(Qt::Key_Left);  // and back to the last
  EXPECT_EQ(Focused(), "StandingsSpeedButton");
  Press(Qt::Key_Escape);
  EXPECT_EQ(Focused(), "ValidateButton");
  Press(Qt::Key_F6);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "ValidateButton");
  Press(Qt::Key_F6);
  Press(Qt::Key_F6);
  EXPECT_EQ(Focused(), "ValidateButton");
  // The designed Tab order goes on from there as before.
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), "SpreadTestButton");
}

TEST_F(KeyboardAccessTest, EnterOnAToolbarButtonClicksIt) {
  Widget("ValidateButton")->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_F6);
  Press(Qt::Key_Home);
  while (Focused() != "ChartSpeedButton" && Focused().find("SpeedButton") != std::string::npos) Press(Qt::Key_Right);
  ASSERT_EQ(Focused(), "ChartSpeedButton");
  Press(Qt::Key_Return);
  TChartWindow *Chart = Window->Chart().Window();
  ASSERT_NE(Chart, nullptr);
  EXPECT_TRUE(Chart->isVisible());
  Chart->close();
}

TEST_F(KeyboardAccessTest, CtrlSOpensTheSaveDialog) {
  Widget("ValidateButton")->setFocus(Qt::TabFocusReason);
  bool Opened = false;
  // The modal dialog is cancelled as soon as it shows.
  QTimer::singleShot(0, [&Opened] {
    if (auto *Dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      Opened = true;
      Dialog->reject();
    }
  });
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Opened);
}
