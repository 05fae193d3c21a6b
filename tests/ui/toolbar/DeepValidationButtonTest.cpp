// The toolbar's deep validation button in the real window.
#include "ui/toolbar/DeepValidationButton.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <regex>
#include <set>
#include <string>

#include "app/form/Selection.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"

// Clicks the real button and checks the result on both sides: the line in the form's report and
// the colour of the Qt box that mirrors the form.
TEST(DeepValidationButton, SitsRightOfPrintAndAppendsTheSelectedEntrysLine) {
  TMainForm Form;
  const std::unique_ptr<TMainWindow> Window = StartedWindow(Form);

  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("DeepValidationSpeedButton"));
  ASSERT_NE(Button, nullptr);
  auto *Print = Window->findChild<QWidget *>(QStringLiteral("PrintReportSpeedButton"));
  ASSERT_NE(Print, nullptr);
  EXPECT_EQ(Button->parentWidget(), Print->parentWidget());
  // The place is relative to Print: same size and top, 32 pixels further right. Moving Print moves
  // the place expected here with it.
  EXPECT_EQ(Button->geometry(), Print->geometry().translated(32, 0));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Deep validation"));
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(Button->icon().isNull());

  Window->Run([&Form] { Form.FunctionSelectionRadioGroup.SetItemIndex(48); });  // StrComp_Vol_IA32_8_a
  Button->click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  // Three fields parted by tabs: the entry's name, the digit of its alignment and the verdict. The
  // digit is asked from the form, so the test does not depend on where the routine lies.
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0),
            Form.FunctionSelectionRadioGroup.Items[48] + '\t' + SelectedAlignmentDigit(Form) + "\tDeep Passed");
  auto *Box = Window->findChild<QLineEdit *>(QStringLiteral("ValidationEdit"));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->palette().color(QPalette::Base), QColor(0, 128, 0));
}

// While it runs, the toolbar shows the groups of cases done and the time
// left; Stop ends it after the case under way, with no line and the box as
// it was.
TEST(DeepValidationButton, ShowsItsGroupsAndTimeLeftAndStops) {
  TMainForm Form;
  const std::unique_ptr<TMainWindow> Window = StartedWindow(Form);
  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("DeepValidationSpeedButton"));
  ASSERT_NE(Button, nullptr);
  Window->Run([&Form] { Form.FunctionSelectionRadioGroup.SetItemIndex(48); });
  std::set<std::string> Seen;
  bool StopAtSecond = false;
  // The pulse is called while click() is still running. The set keeps each distinct text once,
  // however often the pulse comes.
  Form.Context.Progress.SetPulse([&] {
    Seen.insert(Form.Context.Progress.Text());
    // Stop once a group or two are done.
    if (StopAtSecond && Form.Context.Progress.Text().find("/10: ") != std::string::npos)
      Form.Context.Progress.RequestStop();
    Window->Repaint();
  });
  Button->click();
  // A text with "3/10: " and then "(0:04 elapsed, 0:02 left)" yields group 3. Both times must stay
  // under ten seconds to match; other texts are passed over.
  const std::regex Line(R"(deep validation of StrComp_Vol_IA32_8_a (\d+)/10: [a-z ]+ \(0:0\d elapsed, 0:0\d left\))");
  std::set<int> Groups;
  for (const std::string &Text : Seen) {
    std::smatch Match;
    if (std::regex_match(Text, Match, Line)) Groups.insert(std::stoi(Match[1]));
  }
  // The set holds group numbers, so one group seen with several times counts once.
  EXPECT_GE(Groups.size(), 3u) << "the groups show one after the other";
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);

  auto *Box = Window->findChild<QLineEdit *>(QStringLiteral("ValidationEdit"));
  ASSERT_NE(Box, nullptr);
  // Yellow differs from the green of a pass, so a colour set by the stopped run would show in the
  // last check.
  Window->Run([&Form] { Form.ValidationEdit.SetColor(clYellow); });
  // The pulse holds this flag by reference: the first run went through, the next one is stopped by
  // the same pulse.
  StopAtSecond = true;
  Button->click();
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 1) << "no verdict of a stopped run";
  EXPECT_EQ(Form.Context.Progress.Text(), "deep validation of StrComp_Vol_IA32_8_a stopped: no verdict");
  EXPECT_EQ(Box->palette().color(QPalette::Base), QColor(255, 255, 0));
}
