/*
 * Runs the form's three sub-benchmarks and its benchmark buttons on small test routines and a
 * scripted counter, and checks the calls made, the figures and the report lines. The routines and
 * counter readers are plain functions, so they share what they see with the tests through globals;
 * the fixture resets the call count and the script before each test. A test puts a routine in
 * StrCompFunction, directly or through the form's selection, before it starts a benchmark.
 * Afterwards the fixture puts back the system counter and clears StrCompFunction, since both
 * outlive the form.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/strings/BenchStrings.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "app/form/MainForm.h"
#include "harness/strings/Random.h"
#include "app/form/Selection.h"
#include "platform/PerformanceCounter.h"
#include "support/GuardedPages.h"
#include "tests/support/FaultyRoutines.h"

namespace {

// Test routines of the candidate contract.
long CallCount = 0;
// Keeps the pointers, not copies of the strings, so a test can tell which string of the set was
// passed.
const char *FirstCalls[4][2];

int STRCOMP_CALL CountingStrComp(const char *P1, const char *P2) {
  if (CallCount < 4) {
    FirstCalls[CallCount][0] = P1;
    FirstCalls[CallCount][1] = P2;
  }
  ++CallCount;
  // The factor 2 makes the result depend on the order. For "sadastuo" and "wsdqjh32" it is 115 - 2
  // x 119 = -123 forward and 119 - 2 x 115 = -111 in reverse; with both starting in S it is 83 -
  // 166 = -83 either way.
  return static_cast<unsigned char>(P1[0]) - 2 * static_cast<unsigned char>(P2[0]);
}

int STRCOMP_CALL ZeroStrComp(const char *, const char *) { return 0; }

TGuardedPage *FaultPage = nullptr;
TMainForm *ObservedForm = nullptr;
std::string CaptionSeen;

int STRCOMP_CALL FaultingStrComp(const char *, const char *) {
  // Taken before the read, since the fault ends the routine there; the volatile read cannot be
  // left out by the compiler.
  CaptionSeen = ObservedForm->BenchmarkButton.Caption();
  return *reinterpret_cast<volatile const char *>(FaultPage->Inaccessible());
}

// A counter that plays back chosen counts and fails at a chosen read.
std::vector<std::int64_t> ScriptedCounts;
std::size_t ScriptedRead = 0;
// The largest size_t is an index no test reaches, so by default no read fails.
std::size_t FailingRead = ~std::size_t(0);

bool ReadScriptedCounter(std::int64_t &Count) {
  // Reads are counted over starts and ends together, so run R, from 0, takes reads 2R and 2R + 1.
  // A failed read is not counted, and reads beyond the script give 0.
  if (ScriptedRead == FailingRead) return false;
  Count = ScriptedRead < ScriptedCounts.size() ? ScriptedCounts[ScriptedRead] : 0;
  ++ScriptedRead;
  return true;
}

bool ReadNoFrequency(std::int64_t &) { return false; }

class TRepaintCounter : public TFormServices {
 public:
  void Repaint() override { ++Repaints; }
  int Repaints = 0;
};

std::vector<std::string> Fields(const std::string &Line) {
  // Starts with one empty field and keeps empty ones between tabs, so a line with 5 tabs gives 6
  // fields whatever they hold.
  std::vector<std::string> Result(1);
  for (char C : Line) {
    if (C == '\t')
      Result.emplace_back();
    else
      Result.back() += C;
  }
  return Result;
}

class BenchmarkSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs while the system counter is in place, so PerformanceFrequency is the real one until a
    // test changes it.
    Form.PrepareBenchmarks();
    Form.SetServices(&Services);
    ObservedForm = &Form;
    CallCount = 0;
    ScriptedCounts.clear();
    ScriptedRead = 0;
    FailingRead = ~std::size_t(0);
  }
  void TearDown() override {
    // Without this the next SetUp would prepare its form with the last test's counter, and fail
    // after a test that left ReadNoFrequency in place.
    SetPerformanceCounterSource(SystemPerformanceCounter());
    StrCompFunction = nullptr;
  }
  void UseScriptedCounter() {
    SetPerformanceCounterSource({ReadScriptedCounter, SystemPerformanceCounter().ReadFrequency});
  }

  TMainForm Form;
  TRepaintCounter Services;
};

struct TWorkloadCase {
  const char *Name;
  unsigned (TMainForm::*Benchmark)();
  long CallsPerRun;
  const char *LastForward;
  const char *LastReverse;
};

void PrintTo(const TWorkloadCase &Case, std::ostream *Out) { *Out << Case.Name; }

class BenchmarkWorkloadTest : public BenchmarkSuiteTest, public ::testing::WithParamInterface<TWorkloadCase> {};

TEST_P(BenchmarkWorkloadTest, CallsTheCandidateForEveryPairInBothOrders) {
  const TWorkloadCase &Case = GetParam();
  StrCompFunction = CountingStrComp;
  (Form.*Case.Benchmark)();
  // CallsPerRun counts both orders of each pair; Benchmark2 in seven runs makes 7 x 1800000 =
  // 12600000 calls.
  EXPECT_EQ(CallCount, BenchmarkRuns * Case.CallsPerRun);
  // The last pair's results, forward then reverse.
  EXPECT_EQ(Form.J1Edit.Text(), Case.LastForward);
  EXPECT_EQ(Form.J2Edit.Text(), Case.LastReverse);
}

// Last pairs: Benchmark1 (79 "sadastuo", 78 "wsdqjh32"), Benchmark2 (299,
// 299, both starting "S"), Benchmark3 (79, 79, "Benjamin Rodriguez").
INSTANTIATE_TEST_SUITE_P(
    Workloads, BenchmarkWorkloadTest,
    ::testing::Values(TWorkloadCase{"Benchmark1", &TMainForm::Benchmark1, 36972000, "-123", "-111"},
                      TWorkloadCase{"Benchmark2", &TMainForm::Benchmark2, 1800000, "-83", "-83"},
                      TWorkloadCase{"Benchmark3", &TMainForm::Benchmark3, 37446000, "-66", "-66"}),
    [](const ::testing::TestParamInfo<TWorkloadCase> &Info) { return std::string(Info.param.Name); });

TEST_F(BenchmarkSuiteTest, Benchmark2StartsWithTwoEmptyStringsOfItsSet) {
  RandomSeed = 0;
  StrCompFunction = CountingStrComp;
  Form.Benchmark2();
  EXPECT_EQ(BenchStrings2[2].Text(), "SX");
  // (0, 0) twice, then (0, 1) forward: the set's own pointers.
  EXPECT_EQ(FirstCalls[0][0], BenchStrings2[0].Chars());
  EXPECT_EQ(FirstCalls[0][1], BenchStrings2[0].Chars());
  EXPECT_EQ(FirstCalls[1][0], BenchStrings2[0].Chars());
  EXPECT_EQ(FirstCalls[2][0], BenchStrings2[0].Chars());
  EXPECT_EQ(FirstCalls[2][1], BenchStrings2[1].Chars());
  // Call 3 is the reverse of (0, 1), so string 1 comes first.
  EXPECT_EQ(FirstCalls[3][0], BenchStrings2[1].Chars());
  // An empty string must arrive as a pointer to its terminator, not as null.
  EXPECT_EQ(*FirstCalls[0][0], 0);
}

TEST_F(BenchmarkSuiteTest, FastestOfSevenRunsBecomesTheFigure) {
  UseScriptedCounter();
  // Start and end of each run; the third run is the fastest.
  const std::int64_t Differences[BenchmarkRuns] = {20000000, 15000000, 12345678, 30000000,
                                                   13000000, 14000000, 16000000};
  std::int64_t Now = 1000;
  for (std::int64_t Difference : Differences) {
    ScriptedCounts.push_back(Now);
    ScriptedCounts.push_back(Now + Difference);
    // The gap of 77 counts between runs must not be timed: run 0 goes from 1000 to 20001000 and
    // run 1 starts at 20001077.
    Now += Difference + 77;
  }
  // Replaces the nanosecond frequency from SetUp, so 12345678 counts are 1.2345678 s. The next
  // fastest run, 13000000 counts, would give 422.5, so taking the wrong run shows.
  Form.PerformanceFrequency = 10000000;
  StrCompFunction = ZeroStrComp;
  EXPECT_EQ(Form.Benchmark2(), 401u);  // 1.2345678 s x 325 = 401.23
  EXPECT_EQ(ScriptedRead, 2u * BenchmarkRuns);
}

struct TCounterFailure {
  std::size_t FailingRead;  // index of the read that fails, or none
  std::size_t WrappingRun;  // run whose end lies before its start, or none
  const char *Message;
};

void PrintTo(const TCounterFailure &Case, std::ostream *Out) {
  *Out << Case.Message << " (read " << static_cast<long>(Case.FailingRead) << ", run "
       << static_cast<long>(Case.WrappingRun) << ")";
}

class BenchmarkCounterFailureTest : public BenchmarkSuiteTest, public ::testing::WithParamInterface<TCounterFailure> {};

TEST_P(BenchmarkCounterFailureTest, EndsTheSubBenchmarkWithItsError) {
  const TCounterFailure &Case = GetParam();
  UseScriptedCounter();
  FailingRead = Case.FailingRead;
  for (std::size_t Run = 0; Run < BenchmarkRuns; ++Run) {
    ScriptedCounts.push_back(100 * static_cast<std::int64_t>(Run));
    // A normal run lasts 50 counts. With WrappingRun 2 the third run starts at 200 and ends at
    // 199.
    ScriptedCounts.push_back(100 * static_cast<std::int64_t>(Run) + (Run == Case.WrappingRun ? -1 : 50));
  }
  Form.J1Edit.SetText("before");
  StrCompFunction = ZeroStrComp;
  try {
    Form.Benchmark2();
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), Case.Message);
  }
  // The error must leave Benchmark2 before it writes its results to the edits.
  EXPECT_EQ(Form.J1Edit.Text(), "before");
}

constexpr std::size_t None = ~std::size_t(0);

// Read 0 is the start of the first run and read 3 the end of the second, so a failure is tried on
// both sides of the timed work.
INSTANTIATE_TEST_SUITE_P(Failures, BenchmarkCounterFailureTest,
                         ::testing::Values(TCounterFailure{0, None, "QueryPerformanceCounter failed"},
                                           TCounterFailure{3, None, "QueryPerformanceCounter failed"},
                                           TCounterFailure{None, 2, "Tick counter wrapped around"}));

TEST_F(BenchmarkSuiteTest, PrepareBenchmarksFailsWithoutAFrequency) {
  // The fixture's form already has its frequency, so a new one, still at 0, is needed.
  TMainForm Fresh;
  SetPerformanceCounterSource({SystemPerformanceCounter().ReadCounter, ReadNoFrequency});
  try {
    Fresh.PrepareBenchmarks();
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), "QueryPerformanceFrequency failed");
  }
  EXPECT_EQ(Fresh.PerformanceFrequency, 0);
}

TEST_F(BenchmarkSuiteTest, PrepareBenchmarksReadsTheNanosecondCounter) {
  EXPECT_EQ(Form.PerformanceFrequency, 1000000000);
  std::int64_t First = 0, Second = 0;
  ASSERT_TRUE(QueryPerformanceCounter(First));
  ASSERT_TRUE(QueryPerformanceCounter(Second));
  EXPECT_LE(First, Second);
}

TEST_F(BenchmarkSuiteTest, FaultingCandidateGivesOnlyTheFailureRow) {
  TGuardedPage Page;
  FaultPage = &Page;
  StrCompFunction = FaultingStrComp;
  Form.RuntimeEdit.SetText("123");
  Form.BenchmarkButtonClick(nullptr);
  const std::string Digit(1, AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(&FaultingStrComp)));
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  // The name comes from the form's selected entry, not from the routine in StrCompFunction, while
  // the digit is that of the routine actually called. The row has six fields, like that of a
  // finished benchmark.
  EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0), "StrComp_RTL_IA32_1_a\t" + Digit + "\tFailed\t9999\t9999\t9999");
  EXPECT_EQ(CaptionSeen, "Running");
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
  EXPECT_EQ(Form.RuntimeEdit.Text(), "123");
}

// A counter that cannot be read is the machine's failure, not the
// candidate's: no failure row blames the entry, the error goes on to the
// default error handler, and the caption is back.
TEST_F(BenchmarkSuiteTest, CounterFailureIsTheHarnessErrorNotTheCandidates) {
  UseScriptedCounter();
  FailingRead = 0;
  StrCompFunction = ZeroStrComp;
  try {
    Form.BenchmarkButtonClick(nullptr);
    FAIL() << "no error";
  } catch (const std::exception &Error) {
    EXPECT_STREQ(Error.what(), "QueryPerformanceCounter failed");
  }
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
}

// Lines of validation, deep validation and Align Check stay where they
// are; the benchmark adds its line and no failure row.
TEST_F(BenchmarkSuiteTest, OtherLinesStayAndNoFailureRowIsAdded) {
  const std::vector<std::string> Others = {"StrComp_RTL_IA32_1_a\t0\tPassed", "StrComp_RTL_IA32_1_a\t0\tDeep Passed",
                                           "StrComp_RTL_IA32_1_b\tC"};
  for (const std::string &Line : Others) Form.ReportRichEdit.Lines.Append(Line);
  StrCompFunction = ZeroStrComp;
  const std::string Digit(1, AlignmentDigit());
  Form.BenchmarkButtonClick(nullptr);
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 4);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Form.ReportRichEdit.Lines.Line(I), Others[static_cast<std::size_t>(I)]);
  const std::vector<std::string> Line = Fields(Form.ReportRichEdit.Lines.Line(3));
  ASSERT_EQ(Line.size(), 6u);
  EXPECT_EQ(Line[0], "StrComp_RTL_IA32_1_a");
  EXPECT_EQ(Line[1], Digit);
  EXPECT_EQ(std::stoul(Line[5]), std::stoul(Line[2]) + std::stoul(Line[3]) + std::stoul(Line[4]));
  EXPECT_EQ(Form.RuntimeEdit.Text(), Line[5]);
  EXPECT_EQ(Form.BenchmarkButton.Caption(), "Benchmark");
  // A second benchmark ranks the two lines in the last two places.
  Form.BenchmarkButtonClick(nullptr);
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 5);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Form.ReportRichEdit.Lines.Line(I), Others[static_cast<std::size_t>(I)]);
  // Both lines have the same name and digit; they are ordered by total, the smaller first, and
  // equal totals are allowed.
  EXPECT_LE(std::stoul(Fields(Form.ReportRichEdit.Lines.Line(3))[5]),
            std::stoul(Fields(Form.ReportRichEdit.Lines.Line(4))[5]));
  EXPECT_EQ(Form.FunctionNameEdit.Text(), "StrComp_RTL_IA32_1_a");
}

TEST_F(BenchmarkSuiteTest, SelectedCopyGetsABenchmarkLine) {
  // A fast entry: the handler does not depend on the candidate.
  Form.WireEvents();
  // Setting the index runs the click handler wired just before, which selects the routine; entry
  // 48 is copy a, so 49 is copy b.
  Form.FunctionSelectionRadioGroup.SetItemIndex(49);
  const std::string Digit(1, AlignmentDigit());
  Form.BenchmarkButton.Click();
  ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
  const std::vector<std::string> Line = Fields(Form.ReportRichEdit.Lines.Line(0));
  ASSERT_EQ(Line.size(), 6u);
  EXPECT_EQ(Line[0], "StrComp_Vol_IA32_8_b");
  EXPECT_EQ(Line[1], Digit);
  EXPECT_EQ(std::stoul(Line[5]), std::stoul(Line[2]) + std::stoul(Line[3]) + std::stoul(Line[4]));
  EXPECT_EQ(Form.RuntimeEdit.Text(), Line[5]);
  // Benchmark3's last pair compares entry 79 with itself.
  EXPECT_EQ(Form.J1Edit.Text(), "0");
}

// Every benchmark of the repeated runs faults at its first call, so each
// adds its failure row at once and the runs' order shows in the names.
class RepeatedBenchmarkTest : public BenchmarkSuiteTest {
 protected:
  void SetUp() override {
    BenchmarkSuiteTest::SetUp();
    StrCompFunction = ReadsAddressZero;
    // WireEvents sets the group's OnClick too, so the recorder has to be assigned after it; the
    // handler it replaces would put a built-in routine in place of ReadsAddressZero.
    Form.WireEvents();
    // Records the selections instead of selecting the table's routines.
    Form.FunctionSelectionRadioGroup.OnClick = [this](TObject *) {
      Selections.push_back(Form.FunctionSelectionRadioGroup.ItemIndex());
    };
  }
  std::vector<int> Selections;
};

TEST_F(RepeatedBenchmarkTest, BenchTestBenchmarksEveryEntryFiveTimesAndTheFirstFiveOnceMore) {
  Form.BenchTestButton.Click();
  const TReport &Lines = Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), 325);
  std::vector<std::string> Expected;
  // Each pass runs the 64 entries and then entry Pass again, 65 lines; five passes give 325 and
  // end on entry 4.
  for (int Pass = 0; Pass <= 4; ++Pass) {
    for (int Entry = 0; Entry < 64; ++Entry) Expected.push_back(Form.FunctionSelectionRadioGroup.Items[Entry]);
    Expected.push_back(Form.FunctionSelectionRadioGroup.Items[Pass]);
  }
  for (int I = 0; I < 325; ++I) EXPECT_EQ(Fields(Lines.Line(I))[0], Expected[I]) << "line " << I;
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 4);
  EXPECT_EQ(Form.BenchTestButton.Caption(), "Bench Test");
  // One repaint more than there are benchmarks; the spread test below has no such extra.
  EXPECT_EQ(Services.Repaints, 1 + 325);
  // Item 0 was selected at the start, so the first pass selects from item 1 on.
  EXPECT_EQ(Selections.front(), 1);
}

TEST_F(RepeatedBenchmarkTest, SpreadTestBenchmarksTheCurrentEntryTwentyTimes) {
  Form.FunctionSelectionRadioGroup.SetItemIndex(2);
  Form.SpreadTestButton.Click();
  const TReport &Lines = Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), 20);
  for (int I = 0; I < 20; ++I) EXPECT_EQ(Fields(Lines.Line(I))[0], "StrComp_RTL_IA32_1_c");
  EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 2);
  EXPECT_EQ(Form.SpreadTestButton.Caption(), "Spread Test");
  EXPECT_EQ(Services.Repaints, 20);
  // The one selection is the SetItemIndex above: the 20 runs select nothing themselves.
  EXPECT_EQ(Selections, std::vector<int>{2});
}

}  // namespace
