#include "harness/BenchmarkSuite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "harness/BenchStrings.h"
#include "harness/BenchmarkRecord.h"
#include "harness/DoublePrecision.h"
#include "harness/MainForm.h"
#include "harness/Selection.h"
#include "platform/CallingContract.h"
#include "platform/FaultGuard.h"
#include "platform/PerformanceCounter.h"

namespace {

// The results of a workload's calls. Every call stores into these, so none
// can be dropped or merged; the last pair ends up in J1Edit and J2Edit.
struct TLastResults {
  volatile int Forward;
  volatile int Reverse;
};

// One run of a workload: Repeats times, every J of JFirst..JLast against
// every K of KFirst..KLast, in both call orders. Each entry's character
// pointer is fetched once per J and once per K. Kept out of line so the
// loop has the registers to itself: both pointers and the result slot stay
// in callee-saved registers across the calls.
template <int Repeats, int JFirst, int JLast, int KFirst, int KLast>
__attribute__((noinline)) void RunWorkload(const TBenchString *Entries, TLastResults &Last) {
  for (int Repeat = 0; Repeat < Repeats; ++Repeat)
    for (int J = JFirst; J <= JLast; ++J) {
      const char *PJ = Entries[J].Chars();
      for (int K = KFirst; K <= KLast; ++K) {
        const char *PK = Entries[K].Chars();
        Last.Forward = StrCompFunction(PJ, PK);
        Last.Reverse = StrCompFunction(PK, PJ);
      }
    }
}

// The timed frame: BenchmarkRuns runs of the workload, each between two
// counter reads, under one fault guard; the fastest run becomes the figure,
// and all runs go into the benchmark record. The timing array lives in this
// frame, outside the guarded body, so a fault's jump never skips its release.
// A candidate that left the calling contract's state changed fails the
// sub-benchmark; the check comes once, after the guarded region.
template <class TWorkload>
unsigned TimedFrame(TMainForm &Form, int WorkloadNumber, long CallsPerRun, double Scale,
                    const TWorkload &Workload) {
  std::vector<std::int64_t> Differences(BenchmarkRuns);
  std::int64_t *const Runs = Differences.data();
  TLastResults Last{0, 0};
  RunGuarded([&] {
    for (int Run = 0; Run < BenchmarkRuns; ++Run) {
      std::int64_t Start = 0;
      std::int64_t End = 0;
      if (!QueryPerformanceCounter(Start)) throw std::runtime_error("QueryPerformanceCounter failed");
      Workload(Last);
      if (!QueryPerformanceCounter(End)) throw std::runtime_error("QueryPerformanceCounter failed");
      const std::int64_t Difference = End - Start;
      if (Difference < 0) throw std::runtime_error("Tick counter wrapped around");
      Runs[Run] = Difference;
    }
  });
  EnforceCallingContract();
  Form.J1Edit.SetText(std::to_string(Last.Forward));
  Form.J2Edit.SetText(std::to_string(Last.Reverse));
  const std::int64_t Fastest = *std::min_element(Differences.begin(), Differences.end());
  TSubBenchmarkRecord Record;
  Record.Entry = Form.SelectedEntryName();
  Record.Workload = WorkloadNumber;
  Record.CallsPerRun = CallsPerRun;
  Record.RunCounts = Differences;
  Record.Frequency = Form.PerformanceFrequency;
  BenchmarkRecord().Add(std::move(Record));
  return BenchmarkFigure(Fastest, Form.PerformanceFrequency, Scale);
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
  const TBenchString *Entries = BenchStrings1.data();
  return TimedFrame(*this, 1, Benchmark1CallsPerRun, Benchmark1Scale,
                    [Entries](TLastResults &Last) { RunWorkload<BenchmarkRepeats, 1, 79, 1, 78>(Entries, Last); });
}

unsigned TMainForm::Benchmark2() {
  RegenerateBenchStrings2();
  const TBenchString *Entries = BenchStrings2.data();
  return TimedFrame(*this, 2, Benchmark2CallsPerRun, Benchmark2Scale,
                    [Entries](TLastResults &Last) { RunWorkload<Benchmark2Repeats, 0, 299, 0, 299>(Entries, Last); });
}

unsigned TMainForm::Benchmark3() {
  const TBenchString *Entries = BenchStrings3.data();
  return TimedFrame(*this, 3, Benchmark3CallsPerRun, Benchmark3Scale,
                    [Entries](TLastResults &Last) { RunWorkload<BenchmarkRepeats, 1, 79, 1, 79>(Entries, Last); });
}

void TMainForm::BenchmarkButtonClick(TObject *) {
  std::string Name;
  char Digit = '0';
  try {
    Name = SelectedEntryName();
    Digit = AlignmentDigit();
    BenchmarkButton.SetCaption("Running");
    const unsigned B1 = Benchmark1();
    const unsigned B2 = Benchmark2();
    const unsigned B3 = Benchmark3();
    RuntimeEdit.SetText(std::to_string(B1 + B2 + B3));
    ReportRichEdit.Lines.Append(BenchmarkLine(Name, Digit, B1, B2, B3));
    SortResults();
    CalculateSpread();
    CalculateAlignSpread();
  } catch (...) {
    TSubBenchmarkRecord Failure;
    Failure.Entry = Name;
    Failure.Failed = true;
    BenchmarkRecord().Add(std::move(Failure));
    ReportRichEdit.Lines.Append(FailureRow(Name, Digit));
  }
  BenchmarkButton.SetCaption("Benchmark");
}

void TMainForm::BenchTestButtonClick(TObject *) {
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
  for (int Run = 0; Run < 20; ++Run) {
    BenchmarkButtonClick(nullptr);
    Repaint();
  }
}
