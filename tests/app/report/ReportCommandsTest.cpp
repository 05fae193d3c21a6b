/*
 * Presses the form's Save, Print and Clear buttons and checks what becomes of the report lines.
 * The form reaches dialogs, printer and questions through its services object, so the tests put in
 * objects that answer from their fields and note what they were given. The fixture starts each
 * test with two unsaved lines and a path in a scratch folder as the answer of the save dialog.
 * Whether Clear asks first depends on an earlier Save, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/form/MainForm.h"
#include "runs/commands/ReportCommands.h"
#include "platform/OwnExecutable.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class TDialogServices : public TFormServices {
 public:
  // A plain flag that hides the inherited Confirm function only for code using this type by name.
  // The form calls through TFormServices and still gets the base class's answer to a question.
  bool Confirm = true;
  std::string Answer;
  std::string Filter, InitialDir, Proposed;
  std::string PrintTitle;
  std::vector<std::string> Printed;
  std::vector<int> PrintTabs;
  bool ExecuteSaveDialog(const std::string &F, const std::string &D, const std::string &N,
                         std::string &Chosen) override {
    Filter = F;
    InitialDir = D;
    Proposed = N;
    // On a cancel the caller's string stays as it was, so only the return value tells the two
    // outcomes apart.
    if (Confirm) Chosen = Answer;
    return Confirm;
  }
  void Print(const std::string &Title, const std::vector<std::string> &Lines, const std::vector<int> &Tabs) override {
    PrintTitle = Title;
    Printed = Lines;
    PrintTabs = Tabs;
  }
};

class ReportCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetServices(&Services);
    Form.ResultsFileName = "StrComp_2.7.0_Results_Test.txt";
    Form.ReportRichEdit.TabStops = {100, 120, 150, 180, 220};
    Form.ReportRichEdit.Lines.Append("StrComp_A_Very_Long_Name_Beyond_The_First_Stop_a\t0\tPassed");
    // The last byte, E6, is not valid UTF-8 on its own, so the comparison of the saved file shows
    // that bytes are written without conversion.
    Form.ReportRichEdit.Lines.Append("StrComp_B_b\t4\t1\t2\t3\t6\xE6");
    Services.Answer = (Folder / "saved.TXT").string();
  }
  // Folder is initialised from Scratch and the form points to Services, so the order of these
  // members matters.
  TProgramFolder Scratch{"report_commands_test"};
  const fs::path Folder = Scratch.Path;
  TDialogServices Services;
  TMainForm Form;
};

}  // namespace

TEST_F(ReportCommandsTest, SaveProposesTheResultsNameInTheProgramsFolderAndWritesCrLf) {
  Form.SaveReportSpeedButtonClick(nullptr);
  EXPECT_EQ(Services.Filter, "Text files (*.txt)|*.TXT");
  EXPECT_EQ(Services.InitialDir, OwnExecutableFolder());
  EXPECT_EQ(Services.Proposed, "StrComp_2.7.0_Results_Test.txt");
  // Opened as binary so that the CR of each line end reaches the comparison on every platform.
  std::ifstream In(Services.Answer, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}),
            "StrComp_A_Very_Long_Name_Beyond_The_First_Stop_a\t0\tPassed\r\nStrComp_B_b\t4\t1\t2\t3\t6\xE6\r\n");
  // Saving leaves the lines in the pane.
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 2);
}

TEST_F(ReportCommandsTest, CancellingSavesNothing) {
  Services.Confirm = false;
  Form.SaveReportSpeedButtonClick(nullptr);
  EXPECT_FALSE(fs::exists(Services.Answer));
}

TEST_F(ReportCommandsTest, SavingWhereNoFileCanBeCreatedRaises) {
  // The folder "missing" does not exist, so the file cannot be created, and the error has to leave
  // the button's handler.
  Services.Answer = (Folder / "missing" / "r.txt").string();
  EXPECT_THROW(Form.SaveReportSpeedButtonClick(nullptr), std::runtime_error);
}

TEST_F(ReportCommandsTest, PrintSendsOneTitledJobWithThePanesTabStops) {
  Form.PrintReportSpeedButtonClick(nullptr);
  EXPECT_EQ(Services.PrintTitle, "StrComp Report");
  EXPECT_EQ(Services.Printed, Form.ReportRichEdit.Lines.All());
  EXPECT_EQ(Services.PrintTabs, (std::vector<int>{100, 120, 150, 180, 220}));
}

TEST_F(ReportCommandsTest, PrintWithoutAPrinterRaises) {
  // The base class stands for a system without a printer: its own Print raises.
  TFormServices NoPrinter;
  Form.SetServices(&NoPrinter);
  EXPECT_THROW(Form.PrintReportSpeedButtonClick(nullptr), std::runtime_error);
}

TEST_F(ReportCommandsTest, ClearRemovesOnlyTheReport) {
  Form.RuntimeEdit.SetText("123");
  // The lines are unsaved, but TDialogServices does not override the question, so the base class's
  // answer applies and the clearing goes ahead.
  Form.ClearButtonClick(nullptr);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.RuntimeEdit.Text(), "123");
}

namespace {

// Answers the clear question from Answer and keeps each question asked. Its save dialog always
// accepts and returns SaveTo.
class TAskingServices : public TFormServices {
 public:
  bool Answer = false;
  std::vector<std::string> Questions;
  bool Confirm(const std::string &Question) override {
    Questions.push_back(Question);
    return Answer;
  }
  bool ExecuteSaveDialog(const std::string &, const std::string &, const std::string &, std::string &Chosen) override {
    Chosen = SaveTo;
    return true;
  }
  std::string SaveTo;
};

}  // namespace

// Lines written nowhere else are cleared only when the user says yes; the
// spread boxes and the status sentence go with them. Saved lines are
// cleared without a question.
TEST_F(ReportCommandsTest, ClearOfUnsavedLinesAsksFirstAndTakesTheFiguresAlong) {
  TAskingServices Asking;
  Asking.SaveTo = (Folder / "kept.TXT").string();
  Form.SetServices(&Asking);
  Form.SpreadBench1Edit.SetText("1234");
  Form.AlignFunctionName1Edit.SetText("StrComp_B_b");
  Form.Context.Quiet.SetText("Quiet: 3 of 3 figures undisturbed");
  Form.ClearButtonClick(nullptr);
  ASSERT_EQ(Asking.Questions, std::vector<std::string>{UnsavedReportClearQuestion});
  // After a no, both the lines and the figures in the boxes have to be untouched.
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 2);
  EXPECT_EQ(Form.SpreadBench1Edit.Text(), "1234");

  Asking.Answer = true;
  Form.ClearButtonClick(nullptr);
  // The questions add up over the whole test: this is the second, and the count must still be 2 at
  // the end.
  EXPECT_EQ(Asking.Questions.size(), 2u);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
  EXPECT_EQ(Form.SpreadBench1Edit.Text(), "");
  EXPECT_EQ(Form.AlignFunctionName1Edit.Text(), "");
  EXPECT_EQ(Form.Context.Quiet.Text(), "");

  // With the answer back at no, a question would keep the lines. The empty report at the end
  // therefore shows that Clear went ahead without asking.
  Asking.Answer = false;
  // A new line makes the report unsaved again, so it is the Save below that spares the question.
  Form.ReportRichEdit.Lines.Append("StrComp_C_c\t0\tPassed");
  Form.SaveReportSpeedButtonClick(nullptr);
  Form.ClearButtonClick(nullptr);
  EXPECT_EQ(Asking.Questions.size(), 2u);
  EXPECT_EQ(Form.ReportRichEdit.Lines.Count(), 0);
}
