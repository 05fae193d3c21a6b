// The deep validation of the selected entry on the form: the box blue while
// it runs, then the entry's line and the box green or red.
#include "app/deep/DeepValidationHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "candidates/table/CandidateTable.h"
#include "tests/support/FormFixture.h"

namespace {

// Notes the colour of the validation box at each repaint. The blue is gone by the time the call
// returns, so this is how the test gets to see it.
class TRecordingServices : public TFormServices {
 public:
  // Keeps a reference, so the form has to be created first and outlive this object.
  explicit TRecordingServices(TMainForm &Form) : Form(Form) {}
  void Repaint() override { Colours.push_back(Form.ValidationEdit.Color()); }
  std::vector<TColor> Colours;

 private:
  TMainForm &Form;
};

}  // namespace

TEST(DeepValidationCommand, BlueWhileRunningThenTheLineAndGreenOrRed) {
  struct TEntryCase {
    int Entry;
    TColor Colour;
    // What follows the name and the alignment digit. The failing tail ends in a tab because
    // details come after it, and these are not compared.
    const char *Tail;
  } const Cases[] = {
      {48, clGreen, "\tDeep Passed"},                 // StrComp_Vol_IA32_8_a
      {13, clRed, "\tDeep Failed\tWrong order\t"},  // StrComp_BNT_IA32_24_b
  };
  for (const TEntryCase &Case : Cases) {
    TMainForm Form;
    TRecordingServices Services(Form);
    WireForm(Form, &Services);
    Form.FunctionSelectionRadioGroup.SetItemIndex(Case.Entry);
    const std::string Text = Form.ValidationEdit.Text();
    DeepValidateSelectedEntry(Form);
    // A single colour in the list means a single repaint, made while the box was blue.
    EXPECT_EQ(Services.Colours, std::vector<TColor>{clBlue}) << Case.Entry;
    EXPECT_EQ(Form.ValidationEdit.Color(), Case.Colour) << Case.Entry;
    // The validation changes the colour of the box and leaves its text alone.
    EXPECT_EQ(Form.ValidationEdit.Text(), Text);
    ASSERT_EQ(Form.ReportRichEdit.Lines.Count(), 1);
    const std::string Head = std::string(CandidateTable[Case.Entry].Name) + '\t' + SelectedAlignmentDigit(Form);
    EXPECT_EQ(Form.ReportRichEdit.Lines.Line(0).rfind(Head + Case.Tail, 0), 0u) << Form.ReportRichEdit.Lines.Line(0);
  }
}
