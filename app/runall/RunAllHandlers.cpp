// The two run-alls on the form: Validate All and Benchmark All, each over
// every listed entry, then its block appended to its results file
// (runs/commands/RunAll.h). While a run goes on, the lines so far are the
// program's last words (platform/LastWords.h): a run that ends abnormally
// prints them on its way out.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/validation/ValidationHandlers.h"
#include "candidates/list/ListedEntries.h"
#include "harness/context/QuietStatusScope.h"
#include "harness/measure/QuietStatus.h"
#include "platform/LastWords.h"
#include "platform/ThreadPriority.h"
#include "runs/commands/RunAll.h"
#include "runs/parallel/ParallelValidation.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/RunEndings.h"
#include "runs/progress/TimeLeft.h"

namespace {

// Without the names of start-up no results file can be written; say so
// before running anything.
void RequireResultsFileNames(const TMainForm &Form) {
  if (Form.BenchmarkFileName.empty() || Form.ValidationFileName.empty())
    throw std::runtime_error("Start-up did not complete: the results files are unknown");
}

void KeepReportAsLastWords(const TMainForm &Form) {
  std::string Lines;
  for (const std::string &Line : Form.ReportRichEdit.Lines.All()) Lines += Line + '\n';
  SetLastWords(Lines);
}

void AppendReportBlock(const TMainForm &Form, const std::string &FileName, const char *Kind) {
  AppendResultsBlock(FileName, Kind, Form.ReportRichEdit.Lines.All());
  SetLastWords("");
}

}  // namespace

void TMainForm::BenchmarkAllButtonClick(TObject *) {
  RequireResultsFileNames(*this);
  BenchmarkAllButton.SetCaption("Running");
  Repaint();
  RaiseThreadPriorityAboveNormal();
  Context.Record.Clear();
  const int Count = static_cast<int>(FunctionSelectionRadioGroup.Items.size());
  int Done = 0;
  // Benchmark2 draws from the shared generator; a stopped run gives it back.
  const std::uint32_t SeedBefore = Context.Seed;
  try {
    // Disturbed sub-benchmarks measured again; the sentence on all 192 figures.
    const TQuietStatusScope Status(Context, true);
    std::vector<int> Entries;
    for (int I = 0; I < Count; ++I) Entries.push_back(I);
    TProgressLine Progress(Context.Progress, "benchmark", CopyGroupsOf(Entries));
    Progress.Expect(ExpectedCosts(TCostKind::Benchmark, Entries));
    for (int I = 0; I < Count; ++I) {
      Context.Progress.ThrowIfStopped();
      FunctionSelectionRadioGroup.SetItemIndex(I);
      BenchmarkButtonClick(nullptr);
      KeepReportAsLastWords(*this);
      Progress.Step(SelectedEntryName());
      ++Done;
      Repaint();
    }
  } catch (const ERunStopped &) {
    // Its lines stay in the report; no part of a block goes to the file.
    Context.Seed = SeedBefore;
    BenchmarkAllButton.SetCaption("Benchmark All");
    SetLastWords("");
    Context.Progress.Show(StoppedRunAllText("Benchmark All", Done, Count, BenchmarkFileName));
    throw;
  }
  BenchmarkAllButton.SetCaption("Benchmark All");
  AppendReportBlock(*this, BenchmarkFileName, "benchmark");
  ReportSaved = ReportRichEdit.Revision();
}

void TMainForm::ValidateAllButtonClick(TObject *) {
  RequireResultsFileNames(*this);
  ValidateAllButton.SetCaption("Running");
  Repaint();
  const std::vector<int> Entries = EveryListedEntry();
  int Done = 0;
  try {
    // In worker processes on every CPU, with the lines of a run in this process.
    ValidateEntries(
        Context, Entries,
        [this, &Done](int, const TEntryVerdict &Verdict) {
          FunctionSelectionRadioGroup.SetItemIndex(Verdict.Entry);
          ShowValidationRunning(*this);
          ShowValidationVerdict(*this, Verdict.Passed);
          ++Done;
          Repaint();
          Context.Progress.ThrowIfStopped();
        },
        [this] {
          Repaint();
          Context.Progress.ThrowIfStopped();
        });
  } catch (const ERunStopped &) {
    // The verdicts so far stay in the report, the shared generator as it
    // was before the run; no part of a block goes to the file.
    ValidateAllButton.SetCaption("Validate All");
    ValidateButton.SetCaption("Validate");
    Context.Progress.Show(
        StoppedRunAllText("Validate All", Done, static_cast<int>(Entries.size()), ValidationFileName));
    throw;
  }
  ValidateAllButton.SetCaption("Validate All");
  AppendReportBlock(*this, ValidationFileName, "validation");
  ReportSaved = ReportRichEdit.Revision();
}
