// The toolbar panel shows the progress line of a run while it lasts.

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <vector>

#include "runs/progress/ProgressLine.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"
#include "ui/toolbar/QuietStatusLabel.h"

// The label follows the life of a progress line: hidden before it exists, shown during it, hidden
// once it is destroyed.
TEST(RunProgressLabel, ShowsTheRunsLineOnTheToolbarWhileTheRunLasts) {
  TMainForm Form;
  std::unique_ptr<TMainWindow> Window = StartedWindow(Form);
  auto *Label = Window->findChild<QLabel *>(QStringLiteral("RunProgressLabel"));
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->parentWidget(), Window->findChild<QWidget *>(QStringLiteral("Panel1")));
  EXPECT_FALSE(Label->isVisible());
  {
    // The inner braces end this object's life, and with it the run, before the last check.
    TProgressLine Progress(Form.Context.Progress, "validation", std::vector<int>(64, 0), nullptr);
    Progress.Step("StrComp_RTL_IA32_1_a Passed");
    // The label is brought up to date by a repaint, so one comes before each check that follows a
    // change.
    Window->Repaint();
    EXPECT_TRUE(Label->isVisible());
    EXPECT_EQ(Label->text().toStdString(), Progress.Text());
    EXPECT_EQ(Label->x(), TQuietStatusLabel::Left);
  }
  Window->Repaint();
  EXPECT_FALSE(Label->isVisible());
}
