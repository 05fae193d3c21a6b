// The toolbar's deep validation button in the real window.
#include "ui/toolbar/DeepValidationButton.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "app/form/Selection.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"

TEST(DeepValidationButton, SitsRightOfPrintAndAppendsTheSelectedEntrysLine) {
  TMainForm Form;
  const std::unique_ptr<TMainWindow> Window = StartedWindow(Form);

  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("DeepValidationSpeedButton"));
  ASSERT_NE(Button, nullptr);
  auto *Print = Window->findChild<QWidget *>(QStringLiteral("PrintReportSpeedButton"));
  ASSERT_NE(Print, nullptr);
  EXPECT_EQ(Button->parentWidget(), Print->parentWidget());
  EXPECT_EQ(Button->geometry(), Print->geometry().translated(32, 0));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Deep validation"));
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(Button->icon().isNull());

  Window->Run([&Form] { Form.FunctionSelectionRadioGroup.SetItemIndex(48); });  // StrComp_Vol_IA32_8_a
  Button->click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0),
            Form.FunctionSelectionRadioGroup.Items[48] + '\t' + SelectedAlignmentDigit(Form) + "\tDeep Passed");
  auto *Box = Window->findChild<QLineEdit *>(QStringLiteral("ValidationEdit"));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->palette().color(QPalette::Base), QColor(0, 128, 0));
}
