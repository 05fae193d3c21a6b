#include "runs/parallel/ParallelValidation.h"

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "candidates/table/ListedEntries.h"
#include "harness/deep/DeepValidation.h"
#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/strings/Random.h"
#include "harness/validation/ValidationSuite.h"
#include "machine/SystemInfoUnit.h"
#include "runs/parallel/ValidationJobs.h"
#include "runs/parallel/WorkerRun.h"
#include "runs/progress/ProgressLine.h"

namespace {

// The processor clock, which the results block's header gives, is measured
// once in a program's life, for most of a second. A run in workers leaves
// this thread idle: the clock is measured in a thread of its own meanwhile,
// so the header is ready when the last entry is.
class TClockMeasuredMeanwhile {
 public:
  TClockMeasuredMeanwhile()
      : Measuring([] {
          try {
            ProcessorClockHz();
          } catch (...) {
            // Raised again where the header needs it.
          }
        }) {}
  ~TClockMeasuredMeanwhile() { Measuring.join(); }

 private:
  std::thread Measuring;
};

// The verdict field of a validation line.
std::string VerdictOf(const std::string &Line) { return Line.substr(Line.rfind('\t') + 1); }

void ValidateInThisProcess(TMainForm &Form, const std::vector<int> &Entries, TProgressLine &Progress) {
  for (int Entry : Entries) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
    Form.ValidateButtonClick(nullptr);
    Form.Repaint();
    Progress.Step(Form.SelectedEntryName() + " " + VerdictOf(Form.ReportRichEdit.Lines.All().back()));
  }
}

void ReportEndedWorker(const std::string &Name, const std::string &How) {
  std::fprintf(stderr, "strcomp-bench: %s: its validation worker ended (%s); the entry counts as failed\n",
               Name.c_str(), How.c_str());
  std::fflush(stderr);
}

void ValidateInWorkers(TMainForm &Form, const std::vector<int> &Entries, TProgressLine &Progress) {
  const auto Apply = [&](int Position, const TWorkResult &Result) {
    if (Result.Outcome == TWorkOutcome::Error) throw std::runtime_error(Result.Text);
    Form.FunctionSelectionRadioGroup.SetItemIndex(Entries[Position]);
    ValidateSelectedEntry(Form, [&] { return Result.Outcome == TWorkOutcome::Passed; });
    RandomSeed = Result.End;
    Form.Repaint();
    std::string What = Form.SelectedEntryName() + " " + VerdictOf(Form.ReportRichEdit.Lines.All().back());
    if (Result.WorkerEnded) {
      ReportEndedWorker(Form.SelectedEntryName(), Result.Text);
      What += ", its worker ended (" + Result.Text + ")";
    }
    Progress.Step(What);
  };
  const TClockMeasuredMeanwhile Clock;
  RandomSeed = RunInWorkers(TWorkKind::Validation, Entries, RandomSeed, PassingSuiteDraws, ValidationJobs(), Apply,
                            [&Form] { Form.Repaint(); });
}

// The line of an entry whose worker ended in its middle.
std::string EndedWorkerDeepLine(int Entry, const std::string &How) {
  const TCandidateEntry Candidate = ListedEntry(Entry);
  const char Digit = AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Candidate.Routine));
  return std::string(Candidate.Name) + '\t' + Digit + "\tDeep Failed\tFault\tthe worker ended: " + How;
}

}  // namespace

void ValidateEntries(TMainForm &Form, const std::vector<int> &Entries) {
  TProgressLine Progress("validation", static_cast<int>(Entries.size()));
  if (ValidationJobs() <= 1)
    ValidateInThisProcess(Form, Entries, Progress);
  else
    ValidateInWorkers(Form, Entries, Progress);
}

std::vector<std::string> DeepValidationLines(
    const std::vector<int> &Entries, const std::function<void(int Done, int Count, const std::string &Line)> &Progress,
    const std::function<void()> &WhileWaiting) {
  std::vector<std::string> Lines;
  const int Count = static_cast<int>(Entries.size());
  if (ValidationJobs() <= 1) {
    for (int Entry : Entries) {
      Lines.push_back(DeepValidationLine(Entry));
      if (Progress) Progress(static_cast<int>(Lines.size()), Count, Lines.back());
    }
    return Lines;
  }
  const auto Take = [&](int Position, const TWorkResult &Result) {
    if (Result.Outcome == TWorkOutcome::Error) throw std::runtime_error(Result.Text);
    if (Result.WorkerEnded) {
      ReportEndedWorker(ListedEntry(Entries[Position]).Name, Result.Text);
      Lines.push_back(EndedWorkerDeepLine(Entries[Position], Result.Text));
    } else {
      Lines.push_back(Result.Text);
    }
    if (Progress) Progress(static_cast<int>(Lines.size()), Count, Lines.back());
  };
  const TClockMeasuredMeanwhile Clock;
  // The deep suite has a generator of its own: the shared one does not move.
  RunInWorkers(TWorkKind::DeepValidation, Entries, RandomSeed, 0, ValidationJobs(), Take, WhileWaiting);
  return Lines;
}
