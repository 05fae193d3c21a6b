// The Validate button's handler on the table's entries, and the form's side
// of a verdict shared with Validate All.
#include "app/validation/ValidationHandlers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/table/CandidateTable.h"
#include "tests/support/FormFixture.h"

namespace {

// Number of generator steps from one state to another.
int DrawsBetween(std::uint32_t From, std::uint32_t To) {
  int Steps = 0;
  for (; From != To && Steps < 1000000; ++Steps) From = From * 134775813u + 1u;
  return Steps;
}

// Records what the window shows each time a handler asks for a repaint.
class TRecordingServices : public TFormServices {
 public:
  explicit TRecordingServices(TMainForm &Form) : Form(Form) {}
  void Repaint() override {
    if (RepaintFails) throw std::runtime_error("repaint failed");
    Shown.push_back(Form.ValidateButton.Caption() + "/" + std::to_string(Form.ValidationEdit.Color()));
  }
  std::vector<std::string> Shown;
  bool RepaintFails = false;

 private:
  TMainForm &Form;
};

class ValidateButton : public ::testing::Test {
 protected:
  ValidateButton() : Services(Form) {
    WireForm(Form, &Services);
  }

  std::string LineFor(const char *Verdict) const {
    return Form.SelectedEntryName() + '\t' + SelectedAlignmentDigit(Form) + '\t' + Verdict;
  }

  TMainForm Form;
  TRecordingServices Services;
};

}  // namespace

TEST_F(ValidateButton, SelectedEntryPassesWithItsLineAndTheGeneratorMovesOn) {
  // A fast entry: the suite takes tens of seconds on the reference, whose
  // scan of P2 reads every ramp byte; every entry is validated among all.
  Form.FunctionSelectionRadioGroup.SetItemIndex(49);
  ASSERT_EQ(Form.SelectedRoutine, CandidateTable[49].Routine);
  Form.Context.Seed = 5;
  Form.ValidateButton.Click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0), std::string(CandidateTable[49].Name) + '\t' +
                                                   AlignmentDigitOf(CandidateTable[49].Routine) + "\tPassed");
  EXPECT_EQ(DrawsBetween(5, Form.Context.Seed), 4255);
  EXPECT_EQ(Form.ValidationEdit.Color(), clGreen);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
  // While the suite ran, the window was asked to show "Running" in blue.
  ASSERT_FALSE(Services.Shown.empty());
  EXPECT_EQ(Services.Shown.front(), "Running/" + std::to_string(clBlue));
}

TEST_F(ValidateButton, FailedVerdictAddsItsLineAndTurnsTheBoxRed) {
  ShowValidationRunning(Form);
  ShowValidationVerdict(Form, false);
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0), LineFor("Failed"));
  EXPECT_EQ(Form.ValidationEdit.Color(), clRed);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
  ShowValidationVerdict(Form, true);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(1), LineFor("Passed"));
  EXPECT_EQ(Form.ValidationEdit.Color(), clGreen);
}

// An error of the harness itself is no verdict on the candidate: it goes on
// to the default error handler, no line blames the entry, the caption is back.
TEST_F(ValidateButton, HarnessErrorIsPassedOnNotTurnedIntoFailed) {
  Services.RepaintFails = true;
  EXPECT_THROW(Form.ValidateButtonClick(nullptr), std::runtime_error);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
}
