/*
 * Checks the names built when the program starts and the state in which FormCreate leaves the
 * form. The name functions are called with fixed values, so their results are compared as whole
 * strings. The form tests set the options and the services first, because FormCreate reads the one
 * and posts through the other. The batch message goes out only if there are arguments and the form
 * has a window.
 */
#include "app/form/StartUp.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/form/MainForm.h"
#include "candidates/table/CandidateTable.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/files/ResultsFileNames.h"
#include "tests/support/FormFixture.h"

namespace {

// Stores the message numbers without delivering them, so a posted batch message starts no run
// inside the test.
class TPostRecorder : public TFormServices {
 public:
  std::vector<unsigned> Posted;
  void PostMessage(unsigned Message) override { Posted.push_back(Message); }
};

}  // namespace

TEST(StartUpNames, TargetTagIsLongForTheGenericTargetsOnly) {
  // Targets 0 and 4 get the vendor, family and model added to their name, while target 5 below
  // keeps the bare name.
  EXPECT_EQ(TargetTagFor(0, "RTLReplacement", "Unknown", 0, 0), "RTLReplacement_Unknown_F0_M0");
  EXPECT_EQ(TargetTagFor(4, "Blended_SSE2", "Intel", 6, 15), "Blended_SSE2_Intel_F6_M15");
  // Family and model are written in decimal and in full, as F255 and M200 show.
  EXPECT_EQ(TargetTagFor(4, "Blended_SSE2", "AMD", 255, 200), "Blended_SSE2_AMD_F255_M200");
  EXPECT_EQ(TargetTagFor(5, "Dothan", "Intel", 6, 13), "Dothan");
}

TEST(StartUpNames, FileNamesAndCaption) {
  EXPECT_EQ(ResultsFileNameFor("Benchmark", "2.7.0", "Dothan"), "StrComp_2.7.0_Benchmark_Dothan.txt");
  EXPECT_EQ(ResultsFileNameFor("Validation", "2.7.0", "Blended_SSE2_Intel_F6_M15"),
            "StrComp_2.7.0_Validation_Blended_SSE2_Intel_F6_M15.txt");
  EXPECT_EQ(ResultsFileNameFor("Results", "2.7.0", "Dothan"), "StrComp_2.7.0_Results_Dothan.txt");
  EXPECT_EQ(MainFormCaptionFor("Tool", "GCC12", "R- Q- O+", "Dothan", "Intel MMX SSE"),
            "Tool   (GCC12 with R- Q- O+) (Dothan : Intel MMX SSE)");
}

TEST(FormCreate, EmptiesEveryBoxAndTheReportAndPostsTheBatchMessageOnlyWithArguments) {
  // The second case is a plain file name and no switch: any argument is enough for the message to
  // be posted.
  for (const std::vector<std::string> &Arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"some-file.txt"}}) {
    TPostRecorder Services;
    TMainForm Form;
    Form.Options = ParseProgramOptions(Arguments);
    Form.SetServices(&Services);
    Form.WireEvents();
    // Every box and the report are filled beforehand, so that finding them empty afterwards is the
    // work of FormCreate and not just their first state.
    for (TComponent *Control : Form.Components())
      if (auto *Edit = dynamic_cast<TEdit *>(Control)) Edit->SetText("x");
    Form.ReportRichEdit.Lines.Append("old");
    Form.FormCreate(nullptr);

    for (TComponent *Control : Form.Components()) {
      if (auto *Edit = dynamic_cast<TEdit *>(Control)) {
        EXPECT_EQ(Edit->Text(), "") << Edit->Name();
      }
    }
    // Checked by name as well, since the loop above would pass without testing anything if
    // Components() listed no box.
    EXPECT_EQ(Form.J1Edit.Text(), "");
    EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
    EXPECT_EQ(Form.ReportRichEdit.TabStops, (std::vector<int>{100, 120, 150, 180, 220}));
    EXPECT_EQ(Form.FunctionSelectionRadioGroup.ItemIndex(), 0);
    EXPECT_EQ(Form.SelectedRoutine, CandidateTable[0].Routine);
    EXPECT_GT(Form.PerformanceFrequency, 0);
    EXPECT_EQ(Form.Context.Frequency, Form.PerformanceFrequency);
    // Only the start is compared, because the rest of the caption varies with the build and the
    // machine.
    EXPECT_EQ(Form.Caption().rfind(MainFormDesignCaption, 0), 0u);
    // The tag depends on the processor the test runs on, so the expected names are built from the
    // form's own tag.
    EXPECT_EQ(Form.ValidationFileName, ResultsFileNameFor("Validation", "2.7.0", Form.TargetTag));
    EXPECT_EQ(Form.BenchmarkFileName, ResultsFileNameFor("Benchmark", "2.7.0", Form.TargetTag));
    EXPECT_EQ(Services.Posted, Arguments.empty() ? std::vector<unsigned>{} : std::vector<unsigned>{BatchRunMessage});

    Form.FormDestroy(nullptr);
  }
}

TEST(FormCreate, PostsNoBatchMessageWhereNoWindowShowsTheForm) {
  TPostRecorder Services;
  TMainForm Form;
  Form.SetServices(&Services);
  // The arguments would call for the message, which leaves Windowless to decide alone.
  Form.Options = ParseProgramOptions({"-V"});
  Form.Windowless = true;
  Form.FormCreate(nullptr);
  EXPECT_TRUE(Services.Posted.empty());
  Form.Windowless = false;
  Form.FormCreate(nullptr);
  // The list covers both calls of FormCreate, so one message means that the windowless call added
  // none.
  EXPECT_EQ(Services.Posted, std::vector<unsigned>{BatchRunMessage});
}
