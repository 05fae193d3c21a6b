#pragma once
// A form without a window for tables of misbehaving routines: each routine
// is validated or benchmarked through the real handlers, one report line at
// a time.
//
//   class MyTable : public TRoutineOnTheForm, public ::testing::TestWithParam<T> {};
//   EXPECT_EQ(Validate(Routine), Prefix(Routine) + "Failed");

#include <cstdint>
#include <string>

#include "candidates/table/CandidateTable.h"
#include "app/form/MainForm.h"
#include "app/form/Selection.h"

class TRoutineOnTheForm {
 protected:
  TRoutineOnTheForm() {
    Form.SetServices(&Services);
    Form.WireEvents();
    Form.FunctionSelectionRadioGroupClick(nullptr);
    Form.PrepareBenchmarks();
  }
  ~TRoutineOnTheForm() { StrCompFunction = nullptr; }

  // The one report line that validating, or benchmarking, Routine appends.
  std::string Validate(TStrCompFunction Routine) {
    Form.ReportRichEdit.Lines.Clear();
    StrCompFunction = Routine;
    Form.ValidateButton.Click();
    return OneLine();
  }
  std::string Benchmark(TStrCompFunction Routine) {
    Form.ReportRichEdit.Lines.Clear();
    StrCompFunction = Routine;
    Form.BenchmarkButtonClick(nullptr);
    return OneLine();
  }
  // The name and digit fields of the selected entry with Routine's digit.
  std::string Prefix(TStrCompFunction Routine) {
    return Form.SelectedEntryName() + '\t' + AlignmentDigitOf(reinterpret_cast<std::uintptr_t>(Routine)) + '\t';
  }

  TMainForm Form;

 private:
  // No repaints: the tables run without a window.
  class TQuietServices : public TFormServices {
   public:
    void Repaint() override {}
  };

  std::string OneLine() {
    return Form.ReportRichEdit.Lines.Count() == 1 ? Form.ReportRichEdit.Lines.Line(0) : "(no single line)";
  }

  TQuietServices Services;
};
