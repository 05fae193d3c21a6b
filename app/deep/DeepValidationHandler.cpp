#include "app/deep/DeepValidationHandler.h"

#include <atomic>
#include <thread>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/context/RunProgress.h"
#include "harness/deep/DeepValidation.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/PulsedRun.h"

void DeepValidateSelectedEntry(TMainForm &Form) {
  const TColor Before = Form.ValidationEdit.Color();
  Form.ValidationEdit.SetColor(clBlue);
  Form.Repaint();
  const std::string Name = Form.SelectedEntryName();
  const char Digit = SelectedAlignmentDigit(Form);
  TDeepVerdict Verdict;
  try {
    // One step per group of cases, the time left from what each group is
    // expected to cost.
    const std::vector<std::string> Groups = DeepGroupNames();
    std::vector<int> Each;
    std::vector<double> Costs;
    for (const std::string &Group : Groups) {
      Each.push_back(static_cast<int>(Each.size()));
      Costs.push_back(ExpectedDeepGroupCost(Group));
    }
    TProgressLine Progress(Form.Context.Progress, "deep validation of " + Name, Each);
    Progress.Expect(Costs);
    // The groups end in the run thread; the window thread shows them.
    std::atomic<int> Ended{0};
    const auto Show = [&] {
      while (Progress.Done() < Ended.load()) Progress.Step(Groups[static_cast<std::size_t>(Progress.Done())]);
    };
    const std::thread::id Caller = std::this_thread::get_id();
    TDeepWatch Watch;
    Watch.Stop = &Form.Context.Progress;
    Watch.GroupDone = [&](int Done, int, const char *) {
      Ended.store(Done);
      if (std::this_thread::get_id() == Caller) Show();
    };
    // The window repaints meanwhile and hears Stop between cases.
    RunWhilePulsing(
        Form.Context.Progress, [&] { Verdict = DeepValidate(Form.SelectedRoutine, DeepRandomPairCount, Watch); },
        Show);
  } catch (const ERunStopped &) {
    // No verdict: the box as it was, nothing in the report.
    Form.ValidationEdit.SetColor(Before);
    Form.Context.Progress.Show("deep validation of " + Name + " stopped: no verdict");
    throw;
  } catch (...) {
    Form.ValidationEdit.SetColor(clRed);
    throw;
  }
  Form.ValidationEdit.SetColor(Verdict.Class == TDeepClass::Passed ? clGreen : clRed);
  Form.ReportRichEdit.Lines.Append(DeepVerdictLine(Name, Digit, Verdict));
}
