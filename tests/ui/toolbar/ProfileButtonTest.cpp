// The toolbar's Profile button in the real window.
#include "ui/toolbar/ProfileButton.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "app/form/CandidateLoading.h"
#include "app/profile/FormProfile.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "runs/files/ProfileBlock.h"
#include "tests/support/OwnCandidateObjects.h"
#include "tests/support/ProgramFolder.h"
#include "tests/ui/StartedWindow.h"
#include "ui/toolbar/QuietStatusLabel.h"
#include "ui/window/MainWindow.h"

namespace {

class ProfileButtonTest : public TStartedWindowTest {
 protected:
  // The window is destroyed here on purpose. Scratch belongs to the derived class and would
  // otherwise go first, leaving the window alive after its folder object is gone.
  void TearDown() override {
    UnloadCandidate();
    Window.reset();
  }
  // Two points, two rounds: a click of a second.
  static TProfileSettings Quick() {
    TProfileSettings Settings;
    Settings.Points = {{0, TProfileLayout::Differ, 0}, {64, TProfileLayout::Differ, 1}};
    Settings.MinRounds = 2;
    // With a budget of zero seconds, MinRounds alone settles how long the profile runs.
    Settings.BudgetSeconds = 0;
    Settings.SelectionRounds = 1;
    Settings.Estimator.Replicates = 10;
    return Settings;
  }
  const TWorkingFolder Scratch{"profile_button_test"};
};

}  // namespace

TEST_F(ProfileButtonTest, SitsRightOfRankWithItsTooltipAndTheStatusLabelRightOfIt) {
  auto *Button = Window->findChild<QToolButton *>(QStringLiteral("ProfileSpeedButton"));
  ASSERT_NE(Button, nullptr);
  auto *Rank = Window->findChild<QWidget *>(QStringLiteral("RankSpeedButton"));
  ASSERT_NE(Rank, nullptr);
  EXPECT_EQ(Button->parentWidget(), Rank->parentWidget());
  EXPECT_EQ(Button->geometry(), Rank->geometry().translated(32, 0));
  EXPECT_EQ(Button->toolTip(), QStringLiteral("Profile"));
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus) << "the Tab order stays as designed";
  EXPECT_FALSE(Button->icon().isNull());
  // The status label starts at a fixed x, so the button has to end before it or the two would
  // overlap.
  EXPECT_LT(Button->geometry().right(), TQuietStatusLabel::Left);
}

TEST_F(ProfileButtonTest, AClickProfilesTheSelectedCandidateFirstAndTheBoxSaysWhereEachWins) {
  // Entry 30 is the third copy of the group 28 to 31. The whole group moves to the front from its
  // first copy on, so Entries[0] is table entry 28 and Entries[4] is table entry 0.
  Window->Run([this] { Form.FunctionSelectionRadioGroup.SetItemIndex(30); });
  const std::vector<TCandidateEntry> Entries = FormProfileEntries(Form);
  // The 64 entries of the table and strcmp.
  ASSERT_EQ(Entries.size(), 65u);
  EXPECT_STREQ(Entries[0].Name, CandidateTable[28].Name);
  EXPECT_STREQ(Entries[4].Name, CandidateTable[0].Name);

  // A second button with the quick settings is put on the panel and clicked, because the window's
  // own button was made without them.
  QToolButton *Button = AddProfileButton(Window->findChild<QWidget *>(QStringLiteral("Panel1")), *Window, Form, Quick());
  Button->click();
  const TProfileBlock Block = LoadProfileBlock(ProfileFileName(Form), 0);
  // Seventeen entries at two points: the best copy of each, and strcmp.
  ASSERT_EQ(Block.Lines.size(), 17u * 2);
  // A test of the beginning only: which of the four copies is best depends on the timings, so the
  // name is compared without relying on its last letter.
  EXPECT_EQ(Block.Lines[0].Name.rfind(std::string(CandidateTable[28].Name).substr(0, 18), 0), 0u) << Block.Lines[0].Name;
  EXPECT_EQ(Block.Lines.back().Name, "libc_strcmp");
  auto *Box = Window->findChild<QMessageBox *>(QStringLiteral("ProfileDoneBox"));
  ASSERT_NE(Box, nullptr);
  const std::string Text = Box->text().toStdString();
  EXPECT_NE(Text.find("Profile of 17 entries appended to " + ProfileFileName(Form) + "."), std::string::npos) << Text;
  EXPECT_NE(Text.find("Where each wins"), std::string::npos) << Text;
  // The second point of Quick(), length 64 with a 1 as its last value, appears in the box as
  // "differ 0:1    64: ".
  EXPECT_NE(Text.find("  differ 0:1    64: "), std::string::npos) << Text;
  EXPECT_NE(Text.find("through a thunk"), std::string::npos) << Text;
  // The box does not block: click() has returned while it is still open, which lets the test read
  // it.
  EXPECT_FALSE(Box->isModal());
}

TEST_F(ProfileButtonTest, ASelectedLoadedCandidateIsLeftOutAndTheBoxSaysSo) {
  Window->Run([this] { LoadCandidateIntoList(Form, OwnCandidateObject("TemplateC")); });
  ASSERT_TRUE(CandidateLoaded());
  // Loaded copies start at 64, so 65 is the second of them.
  Window->Run([this] { Form.FunctionSelectionRadioGroup.SetItemIndex(65); });
  EXPECT_TRUE(ProfileLeavesOutSelection(Form));
  // The list now shows 68 entries, yet the profile still takes the 64 of the table and strcmp.
  EXPECT_EQ(FormProfileEntries(Form).size(), 65u);
  QToolButton *Button = AddProfileButton(Window->findChild<QWidget *>(QStringLiteral("Panel1")), *Window, Form, Quick());
  Button->click();
  auto *Box = Window->findChild<QMessageBox *>(QStringLiteral("ProfileDoneBox"));
  ASSERT_NE(Box, nullptr);
  EXPECT_TRUE(Box->text().contains(QStringLiteral("is a loaded candidate's"))) << Box->text().toStdString();
}

TEST_F(ProfileButtonTest, StopEndsTheProfileAfterASampleWithNoBlockAndSaysSo) {
  QToolButton *Button = AddProfileButton(Window->findChild<QWidget *>(QStringLiteral("Panel1")), *Window, Form, Quick());
  // Asked during the run, as the Stop button asks: heard after the sample
  // under way, before the first round is through.
  QTimer::singleShot(0, Window.get(), [this] { Form.Context.Progress.RequestStop(); });
  Button->click();
  EXPECT_FALSE(std::filesystem::exists(ProfileFileName(Form)));
  // Round 0 means that no round was completed, and without a completed round nothing is written,
  // so the file is not even created.
  EXPECT_EQ(Form.Context.Progress.Text(),
            "Profile stopped after round 0: no block written to " + ProfileFileName(Form));
  EXPECT_EQ(Window->findChild<QMessageBox *>(QStringLiteral("ProfileDoneBox")), nullptr);
}
