#include "app/validation/ValidationHandlers.h"

#include <atomic>
#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "harness/lines/ReportLines.h"
#include "harness/context/RunProgress.h"
#include "harness/validation/ValidationSuite.h"
#include "runs/progress/ExpectedCosts.h"
#include "runs/progress/ProgressLine.h"
#include "runs/progress/PulsedRun.h"

void ShowValidationRunning(TMainForm &Form) {
  Form.ValidateButton.SetCaption("Running");
  Form.ValidationEdit.SetColor(clBlue);
  Form.Repaint();
}

void ShowValidationVerdict(TMainForm &Form, bool Passed) {
  Form.ValidationEdit.SetColor(Passed ? clGreen : clRed);
  Form.ReportRichEdit.Lines.Append(ValidationLine({Form.SelectedEntryName(), SelectedAlignmentDigit(Form), Passed}));
  Form.ValidateButton.SetCaption("Validate");
}

namespace {

// "sub-test 13, part 41 of 144", "sub-test 7".
std::string PieceText(int Piece) {
  const int SubTest = SubTestOfPiece(Piece);
  if (SubTest != 13) return "sub-test " + std::to_string(SubTest);
  return "sub-test 13, part " + std::to_string(Piece - 11) + " of " + std::to_string(ValidationPieceCount - 14);
}

}  // namespace

void TMainForm::ValidateButtonClick(TObject *) {
  TValidationResult Result;
  const TColor Before = ValidationEdit.Color();
  try {
    ShowValidationRunning(*this);
    // The toolbar shows the pieces passed and the time left; no lines on
    // the terminal (the window's own run).
    std::vector<int> Groups;
    std::vector<double> Costs;
    for (int Piece = 0; Piece < ValidationPieceCount; ++Piece) {
      Groups.push_back(ValidationPieceGroup(Piece));
      Costs.push_back(ExpectedValidationPieceCost(Piece));
    }
    TProgressLine Progress(Context.Progress, "validation of " + SelectedEntryName(), Groups, nullptr);
    Progress.Expect(Costs);
    // The pieces pass in the run thread (or a candidate worker's); the
    // window thread shows them.
    std::atomic<int> Passed{0};
    const auto Show = [&] {
      while (Progress.Done() < Passed.load()) Progress.Step(PieceText(Progress.Done()));
    };
    // The window repaints meanwhile and hears Stop between sub-tests.
    RunWhilePulsing(
        Context.Progress,
        [&] {
          Result = ValidateRoutine(SelectedRoutine, Context.Seed, &Context.Progress,
                                   [&](int Piece) { Passed.store(Piece + 1); });
        },
        Show);
  } catch (const ERunStopped &) {
    // No verdict: the box as it was, the generator as it was.
    ValidationEdit.SetColor(Before);
    ValidateButton.SetCaption("Validate");
    Context.Progress.Show("validation of " + SelectedEntryName() + " stopped: no verdict");
    throw;
  } catch (...) {
    // The harness's own error (memory, pages): no verdict on the candidate.
    ValidationEdit.SetColor(clRed);
    ValidateButton.SetCaption("Validate");
    throw;
  }
  Context.Seed = Result.End;
  ShowValidationVerdict(*this, Result.Passed);
}
