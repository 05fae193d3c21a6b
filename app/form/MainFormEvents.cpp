#include "app/form/MainForm.h"

// Every control event and the handler it runs. Errors pass on to whoever
// raised the event: the window's event loop shows them with the default
// error handler, a programmatic change sees them itself.
void TMainForm::WireEvents() {
  auto Wire = [this](void (TMainForm::*Handler)(TObject *)) {
    return [this, Handler](TObject *Sender) { (this->*Handler)(Sender); };
  };
  FunctionSelectionRadioGroup.OnClick = Wire(&TMainForm::FunctionSelectionRadioGroupClick);
  ValidateButton.OnClick = Wire(&TMainForm::ValidateButtonClick);
  ValidateAllButton.OnClick = Wire(&TMainForm::ValidateAllButtonClick);
  BenchmarkAllButton.OnClick = Wire(&TMainForm::BenchmarkAllButtonClick);
  ClearButton.OnClick = Wire(&TMainForm::ClearButtonClick);
  SaveReportSpeedButton.OnClick = Wire(&TMainForm::SaveReportSpeedButtonClick);
  PrintReportSpeedButton.OnClick = Wire(&TMainForm::PrintReportSpeedButtonClick);
  BenchmarkButton.OnClick = Wire(&TMainForm::BenchmarkButtonClick);
  BenchTestButton.OnClick = Wire(&TMainForm::BenchTestButtonClick);
  SpreadTestButton.OnClick = Wire(&TMainForm::SpreadTestButtonClick);
  CleanResultsButton.OnClick = Wire(&TMainForm::CleanResultsButtonClick);
  AlignCheckButton.OnClick = Wire(&TMainForm::AlignCheckButtonClick);
  MaxSpreadBenchPercentageEdit.OnClick = Wire(&TMainForm::MaxSpreadBenchPercentageEditClick);
}
