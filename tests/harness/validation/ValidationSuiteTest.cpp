// The validation suite against routines of the test's own making, and the
// Validate button's handler on the table's entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "app/validation/ValidationHandlers.h"
#include "candidates/table/AlignmentDigit.h"
#include "candidates/table/CandidateTable.h"
#include "harness/strings/Random.h"
#include "harness/validation/ValidationSuite.h"
#include "tests/support/FaultyRoutines.h"

namespace {

std::uint64_t Calls = 0;

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  ++Calls;
  return ReferenceStrComp(P1, P2);
}

int STRCOMP_CALL SignedStrComp(const char *P1, const char *P2) {
  int I = 0;
  while (P1[I] == P2[I] && P1[I] != 0) ++I;
  return static_cast<signed char>(P1[I]) - static_cast<signed char>(P2[I]);
}

int STRCOMP_CALL ThousandFoldStrComp(const char *P1, const char *P2) {
  return ReferenceStrComp(P1, P2) * 1000;
}

// Number of generator steps from one state to another.
int DrawsBetween(std::uint32_t From, std::uint32_t To) {
  int Steps = 0;
  for (; From != To && Steps < 1000000; ++Steps) From = From * 134775813u + 1u;
  return Steps;
}

}  // namespace

TEST(ValidationSuite, PassingSuiteMakesItsCallsAndDraws) {
  Calls = 0;
  const std::uint32_t Start = 987654321u;
  const TValidationResult Result = ValidateRoutine(CountingStrComp, Start);
  EXPECT_TRUE(Result.Passed);
  EXPECT_EQ(Calls, 115242491u);
  EXPECT_EQ(DrawsBetween(Start, Result.End), 4255);
}

TEST(ValidationSuite, OnlyTheSignCounts) { EXPECT_TRUE(ValidateRoutine(ThousandFoldStrComp, 0).Passed); }

TEST(ValidationSuite, SignedByteOrderFails) {
  EXPECT_TRUE(ValidateShortStrings(SignedStrComp));
  EXPECT_TRUE(ValidateTwoCharStrings(SignedStrComp));
  EXPECT_FALSE(ValidateFirstByte(SignedStrComp));  // byte 128 against "A" must be positive
  EXPECT_FALSE(ValidateRoutine(SignedStrComp, 0).Passed);
}

TEST(ValidationSuite, FaultingRoutinesFailAndTheNextValidationRunsNormally) {
  for (TStrCompFunction Faulty : {ReadsAddressZero, ExecutesUd2}) {
    // Both fault in the first sub-test, before any draw.
    const TValidationResult Result = ValidateRoutine(Faulty, 77);
    EXPECT_FALSE(Result.Passed);
    EXPECT_EQ(Result.End, 77u);
  }
  EXPECT_TRUE(ValidateRoutine(CountingStrComp, 0).Passed);
}

// A C++ exception cannot pass the call site's switch of stacks; the
// unwinder's first system call inside the routine ends it as a verdict.
TEST(ValidationSuite, ErrorRaisedByTheRoutineIsCaught) {
  struct TThrower {
    static int STRCOMP_CALL Throws(const char *, const char *) { throw std::runtime_error("raised"); }
  };
  EXPECT_FALSE(ValidateRoutine(TThrower::Throws, 0).Passed);
}

TEST(ReferenceStrComp, UnsignedDifferenceOrZeroForTheSameAddress) {
  const char Text[] = "abc";
  EXPECT_EQ(ReferenceStrComp(Text, Text), 0);
  EXPECT_EQ(ReferenceStrComp("Ab", "A"), 'b');
  EXPECT_EQ(ReferenceStrComp("", "x"), -'x');
  EXPECT_EQ(ReferenceStrComp("\xC8", "A"), 200 - 65);
  EXPECT_EQ(ReferenceStrComp("a", "A"), 'a' - 'A');
}

namespace {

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
    Form.SetServices(&Services);
    Form.WireEvents();
    Form.FunctionSelectionRadioGroupClick(nullptr);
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
