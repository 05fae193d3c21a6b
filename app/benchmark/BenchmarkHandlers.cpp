// The form's benchmark handlers: Benchmark on the selected entry, and the
// Bench and Spread tests that repeat it, over the engine's BenchmarkRoutine
// (harness/benchmark/BenchmarkSuite.h).

#include <exception>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/benchmark/BenchmarkSuite.h"
#include "harness/lines/ReportLines.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/measure/QuietStatus.h"
#include "platform/ThreadPriority.h"
#include "runs/progress/PulsedRun.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/TimeLeft.h"
#include "runs/progress/RunEndings.h"

void TMainForm::PrepareBenchmarks() {
  ::PrepareBenchmarks(Context);
  PerformanceFrequency = Context.Frequency;
}

void TMainForm::BenchmarkButtonClick(TObject *) {
  // The sentence on its figures afterwards.
  const TQuietStatusScope Status(Context);
  const std::string Name = SelectedEntryName();
  const char Digit = SelectedAlignmentDigit(*this);
  BenchmarkButton.SetCaption("Running");
  TBenchmarkOutcome Outcome;
  try {
    // The window repaints meanwhile, on another CPU than the timing's.
    RunTimedWhilePulsing(Context.Progress, [&] {
      // Benchmark All times above normal priority, in whichever thread times.
      if (Context.Budget != nullptr) RaiseThreadPriorityAboveNormal();
      Outcome = BenchmarkRoutine(SelectedRoutine, Name, Context);
    });
  } catch (...) {
    // The harness's own error (the counter, memory): no verdict on the
    // candidate; it goes on to the default error handler.
    BenchmarkButton.SetCaption("Benchmark");
    throw;
  }
  if (Outcome.HaveLastResults) {
    J1Edit.SetText(std::to_string(Outcome.LastResults[0]));
    J2Edit.SetText(std::to_string(Outcome.LastResults[1]));
  }
  const TBenchmarkEntry Entry{Name, Digit, Outcome.Failed, Outcome.B1, Outcome.B2, Outcome.B3};
  if (!Entry.Failed) RuntimeEdit.SetText(std::to_string(Entry.Total()));
  ReportRichEdit.Lines.Append(BenchmarkLine(Entry));
  if (Entry.Failed) {
    BenchmarkButton.SetCaption("Benchmark");
    return;
  }
  try {
    SortResults();
    CalculateSpread();
    CalculateAlignSpread();
  } catch (const std::exception &) {
    // A report line the analysis cannot read: the failure row after the line.
    NoteFailedBenchmark(Context, Name);
    ReportRichEdit.Lines.Append(FailureRow(Name, Digit));
  }
  BenchmarkButton.SetCaption("Benchmark");
}

void TMainForm::BenchTestButtonClick(TObject *) {
  const TQuietStatusScope Status(Context);
  BenchTestButton.SetCaption("Running");
  Repaint();
  const int Entries = static_cast<int>(FunctionSelectionRadioGroup.Items.size());
  // Each pass: every entry, then the entry of the pass's number again; an
  // entry costs about what its candidate's copies cost.
  std::vector<int> Order;
  for (int Pass = 0; Pass <= 4; ++Pass) {
    for (int Entry = 0; Entry < Entries; ++Entry) Order.push_back(Entry);
    Order.push_back(Pass);
  }
  const std::vector<int> Groups = CopyGroupsOf(Order);
  const int Count = static_cast<int>(Groups.size());
  int Done = 0;
  try {
    TProgressLine Progress(Context.Progress, "Bench Test", Groups);
    Progress.Expect(ExpectedCosts(TCostKind::Benchmark, Order));
    const auto Benchmark = [&](int Entry) {
      Context.Progress.ThrowIfStopped();
      FunctionSelectionRadioGroup.SetItemIndex(Entry);
      BenchmarkButtonClick(nullptr);
      Progress.Step(SelectedEntryName());
      ++Done;
      Repaint();
    };
    for (int Pass = 0; Pass <= 4; ++Pass) {
      for (int Entry = 0; Entry < Entries; ++Entry) Benchmark(Entry);
      Benchmark(Pass);
    }
  } catch (const ERunStopped &) {
    // The lines made so far stay.
    BenchTestButton.SetCaption("Bench Test");
    Context.Progress.Show(StoppedTestText("Bench Test", Done, Count));
    throw;
  }
  BenchTestButton.SetCaption("Bench Test");
}

void TMainForm::SpreadTestButtonClick(TObject *) {
  const TQuietStatusScope Status(Context);
  constexpr int Runs = 20;
  int Done = 0;
  try {
    TProgressLine Progress(Context.Progress, "Spread Test", Runs);
    for (int Run = 0; Run < Runs; ++Run) {
      Context.Progress.ThrowIfStopped();
      BenchmarkButtonClick(nullptr);
      Progress.Step(SelectedEntryName());
      ++Done;
      Repaint();
    }
  } catch (const ERunStopped &) {
    // The lines made so far stay.
    Context.Progress.Show(StoppedTestText("Spread Test", Done, Runs));
    throw;
  }
}
