// The deep validation against routines of the test's own making, its
// verdict texts and the window's handler.
#include "harness/deep/DeepValidation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/deep/DeepValidationCommand.h"
#include "harness/form/MainForm.h"
#include "machine/SystemInfoUnit.h"
#include "harness/strings/Random.h"
#include "harness/form/Selection.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/cli/DeepValidationRun.h"
#include "tests/deep_validation/Mutants.h"
#include "tests/support/ContractBreakers.h"
#include "tests/support/FaultyRoutines.h"

namespace {

// Gives -1, 0 or 1, so results such as 6399 and 1 count as the same order.
int Sign(int Value) { return (Value > 0) - (Value < 0); }

struct TMutantCase {
  const char *Name;
  TStrCompFunction Routine;
  TDeepClass Class;
  int Distance;        // 0: not checked
  const char *Which;   // nullptr: not checked
  const char *Detail;  // a part of the detail; nullptr: not checked
};

// A finding of wrong order holds again on copies of its two strings in
// ordinary memory, with the same bytes after the terminators.
void ExpectGenuine(TStrCompFunction Routine, const TDeepVerdict &Verdict, const char *Name) {
  // Separate copies would not have the overlap or distance that such a finding may depend on, so
  // it is not tried again.
  if (!Verdict.Example.Relation.empty()) return;  // the pair shared one buffer
  std::vector<char> A(Verdict.Example.First.begin(), Verdict.Example.First.end());
  std::vector<char> B(Verdict.Example.Second.begin(), Verdict.Example.Second.end());
  // The byte after each terminator matters: a routine may read one byte past it, so its result can
  // depend on what lies there.
  A.push_back(0), A.push_back(static_cast<char>(Verdict.Example.FirstAfter));
  B.push_back(0), B.push_back(static_cast<char>(Verdict.Example.SecondAfter));
  EXPECT_EQ(Sign(ReferenceStrComp(A.data(), B.data())), Verdict.Expected) << Name;
  EXPECT_EQ(Routine(A.data(), B.data()), Verdict.Result) << Name;
  EXPECT_NE(Sign(Verdict.Result), Verdict.Expected) << Name;
}

}  // namespace

TEST(DeepValidation, EachMutantIsCaughtWithItsClassAndTheSharedGeneratorStays) {
  // The first two routines must pass: reading one byte past the terminator is within the contract,
  // reading two is not. For over-reads the distance is exact, so 2, 4 and 8 bytes must be told
  // apart.
  const TMutantCase Cases[] = {
      {"correct byte loop", ByteLoopStrComp, TDeepClass::Passed, 0, nullptr, nullptr},
      {"one byte past the terminator", ReadsOnePastTerminator, TDeepClass::Passed, 0, nullptr, nullptr},
      {"signed bytes", SignedByteStrComp, TDeepClass::WrongOrder, 0, nullptr, nullptr},
      {"one byte before P1", ReadsByteBeforeP1, TDeepClass::ReadsBeforeString, 1, "P1", nullptr},
      {"two past", ReadsTwoPastTerminator, TDeepClass::ReadsPastTerminator, 2, "P1 and P2", nullptr},
      {"four past", ReadsFourPastTerminator, TDeepClass::ReadsPastTerminator, 4, "P1 and P2", nullptr},
      {"eight past", ReadsEightPastTerminator, TDeepClass::ReadsPastTerminator, 8, "P1 and P2", nullptr},
      {"first 16 bytes only", FirstSixteenOnly, TDeepClass::WrongOrder, 0, nullptr, nullptr},
      {"last byte of equal lengths", IgnoresLastOfEqualLength, TDeepClass::WrongOrder, 0, nullptr, nullptr},
      {"wrong past 300", WrongPast300, TDeepClass::WrongOrder, 0, nullptr, nullptr},
      {"direction flag", LeavesDirectionFlagSet, TDeepClass::Contract, 0, nullptr, "direction flag set"},
      {"alignment check", LeavesAlignmentCheckSet, TDeepClass::Contract, 0, nullptr, "alignment-check flag set"},
      {"x87 value", LeavesX87Value, TDeepClass::Contract, 0, nullptr, "x87 stack not empty"},
      {"MXCSR", ChangesMxcsr, TDeepClass::Contract, 0, nullptr, "MXCSR changed"},
      {"int3", ExecutesInt3, TDeepClass::Fault, 0, nullptr, "(SIGTRAP)"},
      {"address 0", ReadsAddressZero, TDeepClass::Fault, 0, nullptr, "(SIGSEGV)"},
      {"ud2", ExecutesUd2, TDeepClass::Fault, 0, nullptr, "(SIGILL)"},
  };
  // DeepValidate must leave the shared RandomSeed as it found it; the comparison at the end covers
  // the 17 cases and the extra run, whatever their verdicts.
  const std::uint32_t Seed = RandomSeed;
  for (const TMutantCase &Case : Cases) {
    const TDeepVerdict Verdict = DeepValidate(Case.Routine);
    const std::string Text = CounterexampleText(Verdict);
    EXPECT_EQ(Verdict.Class, Case.Class) << Case.Name << ": " << DeepClassName(Verdict.Class) << " " << Text;
    if (Case.Distance != 0) {
      EXPECT_EQ(Verdict.Distance, Case.Distance) << Case.Name << ": " << Text;
    }
    if (Case.Which != nullptr) {
      EXPECT_EQ(Verdict.Which, Case.Which) << Case.Name << ": " << Text;
    }
    if (Case.Detail != nullptr) {
      EXPECT_NE(Verdict.Detail.find(Case.Detail), std::string::npos) << Case.Name;
    }
    // Only wrong order can be shown again in ordinary memory: an over-read could go unnoticed
    // there, and a fault or a changed register would hit the test itself.
    if (Verdict.Class == TDeepClass::WrongOrder) ExpectGenuine(Case.Routine, Verdict, Case.Name);
  }
  // Past 300 can only be seen with a first difference that far in.
  const TDeepVerdict Far = DeepValidate(WrongPast300);
  // The two strings must agree in bytes 0 to 299 at least; an earlier difference would mean the
  // routine was caught for something other than its flaw.
  EXPECT_GE(FirstDifference(Far.Example.First, Far.Example.Second), 300u);
  EXPECT_EQ(RandomSeed, Seed);
}

TEST(DeepVerdict, TextsNameTheClassAndShowTheStrings) {
  struct TTextCase {
    std::string Bytes;
    size_t At;
    const char *Shown;
  } const Texts[] = {
      {"", 0, "\"\""},
      {std::string("a\"b\\c\x01\x7F\x80\xFF", 9), 0, "\"a\\\"b\\\\c\\x01\\x7F\\x80\\xFF\""},
      {std::string(40, 'a') + "XYZ" + std::string(40, 'b'), 40, "\"...aaaaaaaaXYZbbbbbb...\""},
      {std::string(40, 'a'), 2, "\"aaaaaaaaaaa...\""},
  };
  // Up to 8 bytes on each side of At are kept. With At 40 that is bytes 32 to 48, 8 a's, XYZ and 6
  // b's, with dots at both ends; with At 2 the text starts at byte 0, so it shows 11 a's and dots
  // only at the end.
  for (const TTextCase &Case : Texts) EXPECT_EQ(ShortenedAround(Case.Bytes, Case.At), Case.Shown);

  TDeepVerdict Passed;
  EXPECT_EQ(DeepVerdictLine("StrComp_X_a", '8', Passed), "StrComp_X_a\t8\tDeep Passed");

  TDeepVerdict Order;
  Order.Class = TDeepClass::WrongOrder;
  Order.Group = "bytes";
  // In order: both strings, the byte after each terminator and the relation, empty for separate
  // buffers. The lengths and the first difference in the line are worked out from the strings; 'a'
  // and 'b' differ at 0.
  Order.Example = {"az", "ba", 0xA5, 0, ""};
  Order.Expected = -1;
  Order.Result = 6399;
  EXPECT_EQ(DeepVerdictLine("StrComp_BNT_IA32_24_a", '4', Order),
            "StrComp_BNT_IA32_24_a\t4\tDeep Failed\tWrong order\tbytes: P1 \"az\" P2 \"ba\" (lengths 2 and 2, "
            "first difference at 0, bytes after the terminators \\xA5 \\x00): expected -1, result 6399");

  TDeepVerdict Past;
  Past.Class = TDeepClass::ReadsPastTerminator;
  Past.Group = "page end";
  Past.Example = {"ab", "ab", 0xA5, 0xA5, ""};
  Past.Distance = 4;
  Past.Which = "P2";
  EXPECT_EQ(CounterexampleText(Past),
            "page end: reads 4 bytes past the terminator of P2: P1 \"ab\" P2 \"ab\" (lengths 2 and 2, equal, "
            "bytes after the terminators \\xA5 \\xA5)");

  TDeepVerdict Before = Past;
  Before.Class = TDeepClass::ReadsBeforeString;
  Before.Distance = 1;
  Before.Which = "P1";
  Before.Example.Relation = "P2 = P1";
  // The first 45 characters reach to the P1 after the relation, which stands in front of the
  // strings.
  EXPECT_EQ(CounterexampleText(Before).substr(0, 45), "page end: reads 1 byte before P1: P2 = P1, P1");

  // Example stays empty: a contract verdict shows the group and the detail but no strings, since
  // it speaks of the state after a whole group of cases.
  TDeepVerdict Contract;
  Contract.Class = TDeepClass::Contract;
  Contract.Group = "random";
  Contract.Detail = "direction flag set";
  EXPECT_EQ(DeepVerdictLine("E", 'C', Contract), "E\tC\tDeep Failed\tContract\tafter the random cases: direction flag set");
}

TEST(DeepValidationRun, OptionFileNameAndProgressLine) {
  EXPECT_TRUE(DeepValidateRequested({"-C", "--deep-validate"}));
  // The option must match in full: two dashes, lower case and no shortened form.
  for (const std::vector<std::string> &No :
       {std::vector<std::string>{}, {"--deep"}, {"-deep-validate"}, {"--DEEP-VALIDATE"}, {"/V"}})
    EXPECT_FALSE(DeepValidateRequested(No)) << ::testing::PrintToString(No);
  EXPECT_EQ(DeepValidationFileNameFor("2.7.0", "Dothan"), "StrComp_2.7.0_DeepValidation_Dothan.txt");
  // The progress line takes the name and verdict from the report line, drops the digit and the
  // counterexample, and sets the class after a comma.
  EXPECT_EQ(DeepProgressLine(14, 64, "StrComp_BNT_IA32_24_b\t8\tDeep Failed\tWrong order\tpage end: ..."),
            "deep validation 14/64: StrComp_BNT_IA32_24_b Deep Failed, Wrong order");
  EXPECT_EQ(DeepProgressLine(1, 64, "StrComp_RTL_IA32_1_a\t0\tDeep Passed"),
            "deep validation 1/64: StrComp_RTL_IA32_1_a Deep Passed");
}

namespace {

class TRecordingServices : public TFormServices {
 public:
  explicit TRecordingServices(TMainForm &Form) : Form(Form) {}
  // Repaint is called while the command is still running, so the colour shown then is kept here,
  // though the verdict's colour replaces it before the command returns.
  void Repaint() override { Colours.push_back(Form.ValidationEdit.Color()); }
  std::vector<TColor> Colours;

 private:
  TMainForm &Form;
};

}  // namespace

TEST(DeepValidationCommand, BlueWhileRunningThenTheLineAndGreenOrRed) {
  struct TEntryCase {
    int Entry;
    TColor Colour;
    const char *Tail;
  } const Cases[] = {
      {48, clGreen, "\tDeep Passed"},                 // StrComp_Vol_IA32_8_a
      {13, clRed, "\tDeep Failed\tWrong order\t"},  // StrComp_BNT_IA32_24_b
  };
  for (const TEntryCase &Case : Cases) {
    TMainForm Form;
    TRecordingServices Services(Form);
    Form.SetServices(&Services);
    // Needed before the index is set: the selection's click handler, wired here, puts the entry's
    // routine in place.
    Form.WireEvents();
    Form.FunctionSelectionRadioGroup.SetItemIndex(Case.Entry);
    const std::string Text = Form.ValidationEdit.Text();
    DeepValidateSelectedEntry(Form);
    EXPECT_EQ(Services.Colours, std::vector<TColor>{clBlue}) << Case.Entry;
    EXPECT_EQ(Form.ValidationEdit.Color(), Case.Colour) << Case.Entry;
    EXPECT_EQ(Form.ValidationEdit.Text(), Text);
    ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
    const std::string Head = std::string(CandidateTable[Case.Entry].Name) + '\t' + AlignmentDigit();
    // rfind with position 0 matches only at the start, so the failed line may go on with its
    // counterexample.
    EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0).rfind(Head + Case.Tail, 0), 0u) << Form.ReportRichEdit.Lines.Line(0);
  }
}

namespace {

// Records the errors and the end an unattended run asks for.
class TUnattendedServices : public TFormServices {
 public:
  std::vector<std::string> Calls;
  void ShowError(const std::string &Message) override { Calls.push_back("Error:" + Message); }
  bool CanAskUser() const override { return false; }
  void Terminate(int ExitCode) override { Calls.push_back("Terminate:" + std::to_string(ExitCode)); }
};

}  // namespace

// A deep-validation results file beyond the largest the program reads ends
// the run before any entry is validated.
TEST(DeepValidationRun, AResultsFileBeyondTheLimitEndsTheRunBeforeItRuns) {
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char Template[] = "/tmp/deep_validation_limit.XXXXXX";
  const std::filesystem::path Folder = mkdtemp(Template);
  const std::filesystem::path Previous = std::filesystem::current_path();
  // The results file name has no folder, so the run looks for it in the current one, which belongs
  // to the whole process and is put back at the end.
  std::filesystem::current_path(Folder);
  TMainForm Form;
  TUnattendedServices Services;
  Form.SetServices(&Services);
  Form.TargetTag = "Test";
  const std::string File = DeepValidationFileNameFor(ProgramVersion(), "Test");
  std::ofstream(File) << "old";
  // 67108865 bytes, one more than the 64 MiB limit, without writing that much data.
  std::filesystem::resize_file(File, (64 << 20) + 1);
  // A run that had validated entries would print its block here.
  ::testing::internal::CaptureStderr();
  // Terminate only records its call here, so the run has to return by itself without going on to
  // the entries.
  RunUnattendedDeepValidation(Form);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Services.Calls,
            (std::vector<std::string>{
                "Error:Cannot read file \"" + File + "\". It is larger than 64 MiB, the largest this program reads",
                "Terminate:1"}));
  EXPECT_EQ(std::filesystem::file_size(File), (64u << 20) + 1);
  std::filesystem::current_path(Previous);
  std::filesystem::remove_all(Folder);
}
