// The validation suite against routines of the test's own making.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "app/form/MainForm.h"
#include "harness/strings/Random.h"
#include "app/form/Selection.h"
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

class ValidationSuite : public ::testing::Test {
 protected:
  ValidationSuite() : Services(Form) {
    Form.SetServices(&Services);
    Form.WireEvents();
    Form.FunctionSelectionRadioGroupClick(nullptr);
  }

  // Validates Routine under the name of the selected entry.
  std::string Validate(TStrCompFunction Routine) {
    StrCompFunction = Routine;
    Form.ValidateButton.Click();
    return Form.ReportRichEdit.Lines.Line(Form.ReportRichEdit.Lines.Count() - 1);
  }

  std::string LineFor(TStrCompFunction Routine, const char *Verdict) {
    return Form.SelectedEntryName() + '\t' +
           AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Routine)) + '\t' + Verdict;
  }

  TMainForm Form;
  TRecordingServices Services;
};

}  // namespace

TEST_F(ValidationSuite, SelectedEntryPassesWithItsLine) {
  // A fast entry: the suite takes tens of seconds on the reference, whose
  // scan of P2 reads every ramp byte; every entry is validated among all.
  Form.FunctionSelectionRadioGroup.SetItemIndex(49);
  EXPECT_EQ(Validate(StrCompFunction), LineFor(CandidateTable[49].Routine, "Passed"));
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  EXPECT_EQ(Form.ValidationEdit.Color(), clGreen);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
  // While the suite ran, the window was asked to show "Running" in blue.
  ASSERT_FALSE(Services.Shown.empty());
  EXPECT_EQ(Services.Shown.front(), "Running/" + std::to_string(clBlue));
}

TEST_F(ValidationSuite, PassingSuiteMakesItsCallsAndDraws) {
  Calls = 0;
  const std::uint32_t SeedBefore = RandomSeed;
  EXPECT_EQ(Validate(CountingStrComp), LineFor(CountingStrComp, "Passed"));
  EXPECT_EQ(Calls, 115242491u);
  EXPECT_EQ(DrawsBetween(SeedBefore, RandomSeed), 4255);
}

TEST_F(ValidationSuite, OnlyTheSignCounts) {
  EXPECT_EQ(Validate(ThousandFoldStrComp), LineFor(ThousandFoldStrComp, "Passed"));
}

TEST_F(ValidationSuite, SignedByteOrderFails) {
  StrCompFunction = SignedStrComp;
  EXPECT_TRUE(ValidateShortStrings());
  EXPECT_TRUE(ValidateTwoCharStrings());
  EXPECT_FALSE(ValidateFirstByte());  // byte 128 against "A" must be positive
  EXPECT_EQ(Validate(SignedStrComp), LineFor(SignedStrComp, "Failed"));
  EXPECT_EQ(Form.ValidationEdit.Color(), clRed);
}

TEST_F(ValidationSuite, FaultingRoutinesFailAndTheNextValidationRunsNormally) {
  for (TStrCompFunction Faulty : {ReadsAddressZero, ExecutesUd2}) {
    EXPECT_EQ(Validate(Faulty), LineFor(Faulty, "Failed"));
    EXPECT_EQ(Form.ValidationEdit.Color(), clRed);
    EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
  }
  EXPECT_EQ(Validate(CountingStrComp), LineFor(CountingStrComp, "Passed"));
  EXPECT_EQ(Form.ValidationEdit.Color(), clGreen);
}

// A C++ exception cannot pass the call site's switch of stacks; the
// unwinder's first system call inside the routine ends it as a verdict.
TEST_F(ValidationSuite, ErrorRaisedByTheRoutineIsCaught) {
  struct TThrower {
    static int STRCOMP_CALL Throws(const char *, const char *) { throw std::runtime_error("raised"); }
  };
  EXPECT_EQ(Validate(TThrower::Throws), LineFor(TThrower::Throws, "Failed"));
}

// An error of the harness itself is no verdict on the candidate: it goes on
// to the default error handler, no line blames the entry, the caption is back.
TEST_F(ValidationSuite, HarnessErrorIsPassedOnNotTurnedIntoFailed) {
  Services.RepaintFails = true;
  StrCompFunction = CountingStrComp;
  EXPECT_THROW(Form.ValidateButtonClick(nullptr), std::runtime_error);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.ValidateButton.Caption(), "Validate");
}

TEST(ReferenceStrComp, UnsignedDifferenceOrZeroForTheSameAddress) {
  const char Text[] = "abc";
  EXPECT_EQ(ReferenceStrComp(Text, Text), 0);
  EXPECT_EQ(ReferenceStrComp("Ab", "A"), 'b');
  EXPECT_EQ(ReferenceStrComp("", "x"), -'x');
  EXPECT_EQ(ReferenceStrComp("\xC8", "A"), 200 - 65);
  EXPECT_EQ(ReferenceStrComp("a", "A"), 'a' - 'A');
}
