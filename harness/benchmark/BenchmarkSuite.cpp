#include "harness/benchmark/BenchmarkSuite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "harness/strings/BenchStrings.h"
#include "harness/benchmark/BenchmarkRecord.h"
#include "harness/measure/Calibration.h"
#include "harness/measure/CalibrationVerdict.h"
#include "harness/benchmark/DoublePrecision.h"
#include "app/form/MainForm.h"
#include "harness/measure/QuietStatus.h"
#include "harness/measure/RemeasureBudget.h"
#include "app/form/Selection.h"
#include "harness/benchmark/TimedRuns.h"
#include "harness/benchmark/WorkloadLoop.h"
#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"
#include "platform/QuietCpu.h"
#include "platform/SchedulingCounts.h"

namespace {

static_assert(sizeof(TBenchString) == WORKLOAD_ENTRY_SIZE, "the workload loop steps one TBenchString per entry");
static_assert(offsetof(TWorkloadShape, Entries) == WORKLOAD_SHAPE_ENTRIES &&
                  offsetof(TWorkloadShape, Repeats) == WORKLOAD_SHAPE_REPEATS &&
                  offsetof(TWorkloadShape, JFirst) == WORKLOAD_SHAPE_JFIRST &&
                  offsetof(TWorkloadShape, JLast) == WORKLOAD_SHAPE_JLAST &&
                  offsetof(TWorkloadShape, KFirst) == WORKLOAD_SHAPE_KFIRST &&
                  offsetof(TWorkloadShape, KLast) == WORKLOAD_SHAPE_KLAST,
              "the workload loop reads the shape at these offsets");

// The timed frame: BenchmarkRuns runs of the workload through the shared
// timed loop (harness/benchmark/TimedRuns.h: one fault guard, the private
// call stack, everything put back and judged once after the runs); the
// fastest run becomes the figure, and all runs go into Record. The timing
// array lives in this frame, outside the guarded body, so a fault's jump
// never skips its release.
unsigned TimedFrame(TMainForm &Form, int WorkloadNumber, long CallsPerRun, double Scale,
                    const TWorkloadShape &Workload, TSubBenchmarkRecord &Record) {
  std::vector<std::int64_t> Differences(BenchmarkRuns);
  std::int64_t *const Runs = Differences.data();
  TimeWorkloadRuns(Workload, Runs, BenchmarkRuns);
  Form.J1Edit.SetText(std::to_string(WorkloadLastResults[0]));
  Form.J2Edit.SetText(std::to_string(WorkloadLastResults[1]));
  const std::int64_t Fastest = *std::min_element(Differences.begin(), Differences.end());
  Record.Entry = Form.SelectedEntryName();
  Record.Workload = WorkloadNumber;
  Record.CallsPerRun = CallsPerRun;
  Record.RunCounts = std::move(Differences);
  Record.Frequency = Form.PerformanceFrequency;
  return BenchmarkFigure(Fastest, Form.PerformanceFrequency, Scale);
}

// One attempt: the timed frame between two calibrations, judged against the
// best calibration of the program's life and what the scheduler did meanwhile.
struct TAttempt {
  unsigned Figure = 0;
  TSubBenchmarkRecord Record;
  TCalibrationVerdict Verdict;
};

TAttempt CalibratedFrame(TMainForm &Form, int WorkloadNumber, long CallsPerRun, double Scale,
                         const TWorkloadShape &Workload) {
  TAttempt Attempt;
  const int Cpu = CurrentCpu();
  TSchedulingCounts Before, After;
  ReadSchedulingCounts(Cpu, Before);
  const std::int64_t CalibrationBefore = TimeCalibration();
  Attempt.Figure = TimedFrame(Form, WorkloadNumber, CallsPerRun, Scale, Workload, Attempt.Record);
  const std::int64_t CalibrationAfter = TimeCalibration();
  ReadSchedulingCounts(Cpu, After);
  CalibrationHistory().Note(CalibrationBefore);
  CalibrationHistory().Note(CalibrationAfter);
  if (CalibrationBefore > 0 && CalibrationAfter > 0)
    Attempt.Verdict = JudgeCalibration(CalibrationBefore, CalibrationAfter, CalibrationHistory().Best(),
                                       After.InvoluntarySwitches - Before.InvoluntarySwitches,
                                       After.StealTicks - Before.StealTicks);
  Attempt.Record.Disturbed = Attempt.Verdict.Disturbed;
  Attempt.Record.CalibrationRatio = Attempt.Verdict.Ratio;
  return Attempt;
}

// A sub-benchmark: one calibrated attempt; while Benchmark All runs, more
// while the attempts are disturbed and its re-measure budget allows, on the
// same strings (a re-measure repeats only the timed frame). The kept attempt
// gives the figure and the one record of the sub-benchmark.
unsigned MeasuredFrame(TMainForm &Form, int WorkloadNumber, long CallsPerRun, double Scale,
                       const TWorkloadShape &Workload) {
  std::vector<TAttempt> Attempts;
  const std::vector<TCalibrationVerdict> Verdicts = MeasureAttempts([&] {
    Attempts.push_back(CalibratedFrame(Form, WorkloadNumber, CallsPerRun, Scale, Workload));
    return Attempts.back().Verdict;
  });
  TAttempt &Kept = Attempts[KeptAttempt(Verdicts)];
  Kept.Record.Attempts = static_cast<int>(Attempts.size());
  Kept.Record.FirstDisturbed = Verdicts.front().Disturbed;
  BenchmarkRecord().Add(std::move(Kept.Record));
  return Kept.Figure;
}

}  // namespace

unsigned BenchmarkFigure(std::int64_t Counts, std::int64_t Frequency, double Scale) {
  const double Seconds = AsDouble(static_cast<double>(Counts) / static_cast<double>(Frequency));
  const double Scaled = AsDouble(Seconds * Scale);
  // nearbyint rounds in the current mode, which is round-half-to-even.
  return static_cast<unsigned>(static_cast<std::uint64_t>(std::nearbyint(Scaled)));
}

std::string BenchmarkLine(const std::string &Name, char Digit, unsigned B1, unsigned B2, unsigned B3) {
  const unsigned Total = B1 + B2 + B3;
  return Name + '\t' + Digit + '\t' + std::to_string(B1) + '\t' + std::to_string(B2) + '\t' + std::to_string(B3) +
         '\t' + std::to_string(Total);
}

std::string FailureRow(const std::string &Name, char Digit) {
  return Name + '\t' + Digit + "\tFailed\t9999\t9999\t9999";
}

void TMainForm::PrepareBenchmarks() {
  std::int64_t Frequency = 0;
  if (!QueryPerformanceFrequency(Frequency) || Frequency <= 0)
    throw std::runtime_error("QueryPerformanceFrequency failed");
  PerformanceFrequency = Frequency;
  CreateBenchStrings();
  FillBenchStrings1();
  FillBenchStrings3();
}

unsigned TMainForm::Benchmark1() {
  const TWorkloadShape Workload{BenchStrings1.data(), BenchmarkRepeats, 1, 79, 1, 78};
  return MeasuredFrame(*this, 1, Benchmark1CallsPerRun, Benchmark1Scale, Workload);
}

unsigned TMainForm::Benchmark2() {
  RegenerateBenchStrings2();
  const TWorkloadShape Workload{BenchStrings2.data(), Benchmark2Repeats, 0, 299, 0, 299};
  return MeasuredFrame(*this, 2, Benchmark2CallsPerRun, Benchmark2Scale, Workload);
}

unsigned TMainForm::Benchmark3() {
  const TWorkloadShape Workload{BenchStrings3.data(), BenchmarkRepeats, 1, 79, 1, 79};
  return MeasuredFrame(*this, 3, Benchmark3CallsPerRun, Benchmark3Scale, Workload);
}

void TMainForm::BenchmarkButtonClick(TObject *) {
  // Its CPU to itself while it runs; the sentence on its figures afterwards.
  const TQuietCpu Quiet;
  const TQuietStatusScope Status;
  std::string Name;
  char Digit = '0';
  auto AppendFailureRow = [&] {
    TSubBenchmarkRecord Failure;
    Failure.Entry = Name;
    Failure.Failed = true;
    BenchmarkRecord().Add(std::move(Failure));
    ReportRichEdit.Lines.Append(FailureRow(Name, Digit));
  };
  try {
    Name = SelectedEntryName();
    Digit = AlignmentDigit();
    BenchmarkButton.SetCaption("Running");
    const unsigned B1 = Benchmark1();
    const unsigned B2 = Benchmark2();
    const unsigned B3 = Benchmark3();
    RuntimeEdit.SetText(std::to_string(B1 + B2 + B3));
    ReportRichEdit.Lines.Append(BenchmarkLine(Name, Digit, B1, B2, B3));
  } catch (const ECandidateFailure &) {
    // A fault, a system call, no return, a broken contract, its strings
    // written: the candidate's verdict.
    AppendFailureRow();
    BenchmarkButton.SetCaption("Benchmark");
    return;
  } catch (...) {
    // The harness's own error (the counter, memory): no verdict on the
    // candidate; it goes on to the default error handler.
    BenchmarkButton.SetCaption("Benchmark");
    throw;
  }
  try {
    SortResults();
    CalculateSpread();
    CalculateAlignSpread();
  } catch (const std::exception &) {
    // A report line the analysis cannot read: the failure row after the line.
    AppendFailureRow();
  }
  BenchmarkButton.SetCaption("Benchmark");
}

void TMainForm::BenchTestButtonClick(TObject *) {
  const TQuietStatusScope Status;
  BenchTestButton.SetCaption("Running");
  Repaint();
  const int Entries = static_cast<int>(FunctionSelectionRadioGroup.Items.size());
  for (int Pass = 0; Pass <= 4; ++Pass) {
    for (int Entry = 0; Entry < Entries; ++Entry) {
      FunctionSelectionRadioGroup.SetItemIndex(Entry);
      BenchmarkButtonClick(nullptr);
      Repaint();
    }
    FunctionSelectionRadioGroup.SetItemIndex(Pass);
    BenchmarkButtonClick(nullptr);
    Repaint();
  }
  BenchTestButton.SetCaption("Bench Test");
}

void TMainForm::SpreadTestButtonClick(TObject *) {
  const TQuietStatusScope Status;
  for (int Run = 0; Run < 20; ++Run) {
    BenchmarkButtonClick(nullptr);
    Repaint();
  }
}
