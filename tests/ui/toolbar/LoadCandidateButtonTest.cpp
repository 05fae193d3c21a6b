// The toolbar's Load candidate button and the list that grows by four.
#include <gtest/gtest.h>

#include <QFrame>
#include <QScrollBar>
#include <QToolButton>
#include <memory>
#include <string>

#include "candidates/loaded/LoadedCandidate.h"
#include "app/form/CandidateLoading.h"
#include "app/form/Selection.h"
#include "tests/ui/StartedWindow.h"
#include "ui/window/MainWindow.h"
#include "ui/window/RadioListBox.h"
#include "tests/support/OwnCandidateObjects.h"

namespace {

// The loaded candidate is reached through free functions and not through the fixture, so it would
// outlive a test; unloading it after each one gives the next test the list of 64 again.
class LoadCandidateButtonTest : public TStartedWindowTest {
 protected:
  void TearDown() override { UnloadCandidate(); }
};

}  // namespace

TEST_F(LoadCandidateButtonTest, SitsOnThePanelRightOfPrintWithItsTooltip) {
  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("LoadCandidateSpeedButton"));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->parentWidget()->objectName(), QStringLiteral("Panel1"));
  EXPECT_EQ(Button->geometry(), QRect(144, 8, 23, 22));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Load candidate"));
  EXPECT_FALSE(Button->icon().isNull());
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus) << "the Tab order stays as designed";
}

TEST_F(LoadCandidateButtonTest, TheListGrowsByFourAndScrollsWithRowsOfTheDesignedHeight) {
  auto *List = Window->findChild<TRadioListBox *>(QStringLiteral("FunctionSelectionRadioGroup"));
  ASSERT_NE(List, nullptr);
  const QRect Designed = List->geometry();
  // Row 10 stands for the rows; its height is taken before the load to be compared afterwards.
  const int RowHeight = List->ItemRect(10).height();
  auto *Scroll = List->findChild<QScrollBar *>();
  ASSERT_NE(Scroll, nullptr);
  // The 64 entries of the start fit the box, so the scroll bar exists but is hidden.
  EXPECT_TRUE(Scroll->isHidden());

  Window->Run([this] { LoadCandidateIntoList(Form, OwnCandidateObject("TemplateS")); });
  ASSERT_EQ(Window->LastError(), "");
  // One object adds four copies: 64 + 4 = 68, at indexes 64 to 67 with the endings a to d.
  ASSERT_EQ(List->Items().size(), 68);
  EXPECT_EQ(List->Items()[67], QStringLiteral("StrComp_Template_IA32_d"));
  EXPECT_EQ(List->geometry(), Designed);
  EXPECT_FALSE(Scroll->isHidden());
  EXPECT_EQ(List->ItemRect(10).height(), RowHeight) << "rows keep their height";

  // Picking the last entry brings it into view and selects its copy.
  Window->Run([this] { Form.FunctionSelectionRadioGroup.SetItemIndex(67); });
  // Index 67 less the 64 entries before the loaded ones is copy 3, the last of the four.
  EXPECT_EQ(Form.SelectedRoutine, reinterpret_cast<TStrCompFunction>(LoadedCopy(3)));
  // The box kept its size, so row 67 can lie inside it only after scrolling. ItemAt must count the
  // same scrolling to lead from the row's centre back to 67.
  EXPECT_TRUE(List->contentsRect().contains(List->ItemRect(67)));
  EXPECT_EQ(List->ItemAt(List->ItemRect(67).center()), 67);

  // A refused object leaves the list as it was and shows the reason.
  Window->Run([this] { LoadCandidateIntoList(Form, OwnCandidateObject("CallsStrlen")); });
  EXPECT_NE(Window->LastError().find("it calls \"strlen\""), std::string::npos) << Window->LastError();
  // Still 68 and not 64: the refusal also keeps the candidate loaded before it.
  EXPECT_EQ(List->Items().size(), 68);
  EXPECT_EQ(List->Items()[64], QStringLiteral("StrComp_Template_IA32_a"));
}
