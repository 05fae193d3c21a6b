// Candidates of the user's own, loaded from object files built by the test
// suite as a user builds them (tests/CMakeLists.txt).
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "candidates/list/ListedEntries.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "candidates/loaded/ObjectFileCandidate.h"
#include "app/form/CandidateLoading.h"
#include "app/form/MainForm.h"
#include "app/form/Selection.h"
#include "platform/FileBytes.h"
#include "runs/cli/CandidateSwitches.h"
#include "runs/cli/OnlyRun.h"

namespace fs = std::filesystem;

namespace {

std::string Object(const std::string &Name) { return std::string(OWN_CANDIDATE_OBJECTS) + "/" + Name + ".o"; }

std::vector<std::uint8_t> Bytes(const std::string &Name) { return ReadFileBytes(Object(Name), 1 << 20); }

// The message of the error Load raises, "" when it raises none.
template <class TLoad>
std::string ErrorOf(TLoad &&Load) {
  try {
    Load();
  } catch (const std::exception &Error) {
    return Error.what();
  }
  return "";
}

// A form whose list holds what is loaded now, selection wired.
struct TLoadedForm {
  TLoadedForm() {
    Form.WireEvents();
    Form.FunctionSelectionRadioGroupClick(nullptr);
  }
  std::string Validate(int Entry) {
    Form.FunctionSelectionRadioGroup.SetItemIndex(Entry);
    Form.ValidateButtonClick(nullptr);
    return Form.ReportRichEdit.Lines.Line(Form.ReportRichEdit.Lines.Count() - 1);
  }
  TMainForm Form;
};

class OwnCandidate : public ::testing::Test {
 protected:
  ~OwnCandidate() override { UnloadCandidate(); }
};

}  // namespace

TEST_F(OwnCandidate, TemplatesLoadAsFourIdenticalCopiesAtTheirOffsetsAndPass) {
  // The suite runs for seconds per entry; the copies are byte-identical, so
  // one validated copy per template stands for all four (the --only run of
  // the end-to-end tests validates every copy).
  const struct {
    const char *Object;
    const char *Symbol;
    int ValidatedCopy;
  } Templates[] = {{"TemplateC", "StrComp_Template", 3}, {"TemplateS", "StrComp_Template_IA32", 0}};
  for (const auto &Template : Templates) {
    SCOPED_TRACE(Template.Object);
    ASSERT_EQ(LoadCandidate(Object(Template.Object)), Template.Symbol);
    const std::vector<std::uint8_t> Code = ExtractCandidateCode(Bytes(Template.Object), "").Bytes;
    ASSERT_EQ(ListedEntryCount(), EntryCount + 4);
    TLoadedForm Loaded;
    ASSERT_EQ(Loaded.Form.FunctionSelectionRadioGroup.Items.size(), size_t(EntryCount + 4));
    for (int Copy = 0; Copy < 4; ++Copy) {
      const TCandidateEntry Entry = ListedEntry(EntryCount + Copy);
      const std::string Name = std::string(Template.Symbol) + "_" + char('a' + Copy);
      EXPECT_EQ(Entry.Name, Name);
      EXPECT_EQ(Loaded.Form.FunctionSelectionRadioGroup.Items[EntryCount + Copy], Name);
      const auto *Start = reinterpret_cast<const std::uint8_t *>(Entry.Routine);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Start) % 64, 20u * Copy);
      EXPECT_EQ(std::memcmp(Start, Code.data(), Code.size()), 0);
      EXPECT_EQ(Start[Code.size()], 0xCC) << "padding after the code is int3";
      if (Copy == Template.ValidatedCopy) {
        EXPECT_EQ(Loaded.Validate(EntryCount + Copy), Name + "\t" + "048C"[Copy] + "\tPassed");
      }
    }
  }
}

TEST_F(OwnCandidate, UnfitObjectsAreRefusedWithTheirReason) {
  std::vector<std::uint8_t> Truncated = Bytes("TemplateC");
  Truncated.resize(Truncated.size() / 2);
  std::vector<std::uint8_t> HeaderOnly = Bytes("TemplateS");
  HeaderOnly.resize(30);
  // A hand-made x86-64 relocatable header, for machines without a 64-bit
  // compiler.
  std::vector<std::uint8_t> Header64(64, 0);
  std::memcpy(Header64.data(), ELFMAG, SELFMAG);
  Header64[EI_CLASS] = ELFCLASS64;
  Header64[EI_DATA] = ELFDATA2LSB;
  Header64[16] = ET_REL;
  Header64[18] = EM_X86_64;
  const std::string Text = "int StrComp_Text;\n";
  const struct {
    std::vector<std::uint8_t> Object;
    const char *Symbol;
    const char *Reason;
  } Cases[] = {
      {Bytes("CallsStrlen"), "", "cannot be copied: it calls \"strlen\" (a relocation at +0x1)"},
      {Bytes("ReadsGlobalData"), "", "cannot be copied: it refers to global data or a jump table (\".data\")"},
      {Bytes("TemplateCUnoptimisedPie"), "", "sets up the global offset table (\"__x86.get_pc_thunk."},
      {Bytes("DataSymbol"), "StrComp_DataSymbol", "\"StrComp_DataSymbol\" is not a function symbol (it is a data object)"},
      {Bytes("DataSymbol"), "", "no global function whose name starts with \"StrComp_\""},
      {Bytes("Faulty"), "", "several global functions named StrComp_"},
      {Bytes("TemplateC"), "StrComp_Missing", "it has no symbol \"StrComp_Missing\""},
      {Truncated, "", "the file is truncated"},
      {HeaderOnly, "", "the file is truncated"},
      {Header64, "", "it is a 64-bit object; compile or assemble it with -m32"},
      {std::vector<std::uint8_t>(Text.begin(), Text.end()), "", "it is not an ELF object file"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Reason);
    const std::string Message = ErrorOf([&] { ExtractCandidateCode(Case.Object, Case.Symbol); });
    EXPECT_NE(Message.find(Case.Reason), std::string::npos) << Message;
  }
  // Every cut of an object ends inside its section table: each is refused.
  const std::vector<std::uint8_t> Whole = Bytes("TemplateC");
  for (size_t Size = 0; Size < Whole.size(); ++Size) {
    const std::vector<std::uint8_t> Cut(Whole.begin(), Whole.begin() + Size);
    ASSERT_NE(ErrorOf([&] { ExtractCandidateCode(Cut, ""); }).find("the file is truncated"), std::string::npos) << Size;
  }
  if (fs::exists(Object("SixtyFourBit"))) {
    EXPECT_NE(ErrorOf([] { LoadCandidate(Object("SixtyFourBit")); }).find("it is a 64-bit object"), std::string::npos);
  }
}

TEST_F(OwnCandidate, AFailedLoadNamesTheFileAndKeepsTheLoadedCandidate) {
  ASSERT_EQ(LoadCandidate(Object("TemplateS")), "StrComp_Template_IA32");
  const std::string Pipe = fs::temp_directory_path() / ("strcomp_pipe_" + std::to_string(getpid()) + ".o");
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  const TStrCompFunction Before = ListedEntry(EntryCount).Routine;
  const struct {
    std::string Spec;
    const char *Message;
  } Cases[] = {
      {Object("CallsStrlen"), "Cannot load candidate \""},
      {Object("BuiltInName"), "\"StrComp_Vol_IA32_8\" is the name of a built-in candidate"},
      {Object("NoSuchFile"), "Cannot read file \""},
      {OWN_CANDIDATE_OBJECTS, "Not a regular file"},
      {Pipe, "Not a regular file"},
      // Routines that would corrupt the harness calling them.
      {Object("Faulty") + ":StrComp_ClobbersEbxEsi", "\"StrComp_ClobbersEbxEsi\" does not keep EBX, ESI as a candidate must"},
      {Object("Faulty") + ":StrComp_UnbalancesTheStack", "does not keep ESP"},
  };
  for (const auto &Case : Cases) {
    const std::string Message = ErrorOf([&] { LoadCandidate(Case.Spec); });
    EXPECT_NE(Message.find(Case.Message), std::string::npos) << Message;
    EXPECT_EQ(ListedEntry(EntryCount).Routine, Before);
    EXPECT_STREQ(ListedEntry(EntryCount).Name, "StrComp_Template_IA32_a");
  }
  fs::remove(Pipe);
}

TEST_F(OwnCandidate, ASecondLoadReplacesTheFirstAndTheSelectionFollows) {
  LoadCandidate(Object("TemplateS"));
  TLoadedForm Loaded;
  Loaded.Form.FunctionSelectionRadioGroup.SetItemIndex(EntryCount + 2);
  LoadCandidateIntoList(Loaded.Form, Object("TemplateC") + ":StrComp_Template");
  EXPECT_EQ(Loaded.Form.FunctionSelectionRadioGroup.Items.size(), size_t(EntryCount + 4));
  EXPECT_EQ(Loaded.Form.SelectedEntryName(), "StrComp_Template_c");
  EXPECT_EQ(Loaded.Form.SelectedRoutine, ListedEntry(EntryCount + 2).Routine);
  EXPECT_EQ(SelectedAlignmentDigit(Loaded.Form), '8');
}

TEST_F(OwnCandidate, RoutinesThatFaultTrapOrLeaveAFlagSetFailAndTheRunGoesOn) {
  for (const char *Symbol : {"StrComp_ReadsNil", "StrComp_RunsOffItsEnd", "StrComp_LeavesDirectionSet"}) {
    SCOPED_TRACE(Symbol);
    LoadCandidate(Object("Faulty") + ":" + Symbol);
    TLoadedForm Loaded;
    for (int Copy = 0; Copy < 4; ++Copy)
      EXPECT_EQ(Loaded.Validate(EntryCount + Copy), std::string(Symbol) + "_" + char('a' + Copy) + "\t" +
                                                         "048C"[Copy] + "\tFailed");
    // A built-in entry after them still runs and passes.
    const std::string Line = Loaded.Validate(4);
    EXPECT_EQ(Line, "StrComp_MW_IA32_1_a\t" + std::string(1, SelectedAlignmentDigit(Loaded.Form)) + "\tPassed");
  }
}

TEST_F(OwnCandidate, AlignCheckCoversTheLoadedEntriesAfterTheBuiltInOnes) {
  LoadCandidate(Object("TemplateS"));
  TLoadedForm Loaded;
  Loaded.Form.AlignCheckButtonClick(nullptr);
  const TReport &Lines = Loaded.Form.ReportRichEdit.Lines;
  ASSERT_EQ(Lines.Count(), EntryCount + 4);
  for (int Copy = 0; Copy < 4; ++Copy)
    EXPECT_EQ(Lines.Line(EntryCount + Copy), std::string("StrComp_Template_IA32_") + char('a' + Copy) + "\t" + "048C"[Copy]);
  EXPECT_EQ(Loaded.Form.AlignCheckEdit.Color(), clGreen);
}

TEST_F(OwnCandidate, WithNothingLoadedTheListIsTheBuiltInTable) {
  ASSERT_FALSE(CandidateLoaded());
  TLoadedForm Plain;
  ASSERT_EQ(ListedEntryCount(), EntryCount);
  ASSERT_EQ(Plain.Form.FunctionSelectionRadioGroup.Items.size(), size_t(EntryCount));
  for (int I = 0; I < EntryCount; ++I) EXPECT_EQ(Plain.Form.FunctionSelectionRadioGroup.Items[I], CandidateTable[I].Name);
  EXPECT_EQ(ErrorOf([&] { Plain.Form.FunctionSelectionRadioGroup.SetItemIndex(EntryCount); }), "Invalid Function Number");
}

TEST(CandidateSwitches, ValuesAndMistakes) {
  const TCandidateSwitches Full = ParseCandidateSwitches(
      {"-V", "--candidate", "a/b:c.o:StrComp_X", "--only", "--with=StrComp_Vol_IA32_8", "--with", "StrComp_RTL_IA32_1",
       "--with", "StrComp_Vol_IA32_8"});
  EXPECT_EQ(Full.Candidate, "a/b:c.o:StrComp_X");
  EXPECT_TRUE(Full.Only);
  EXPECT_EQ(Full.With, (std::vector<std::string>{"StrComp_Vol_IA32_8", "StrComp_RTL_IA32_1"}));
  EXPECT_EQ(OnlyRunEntries(Full.With), (std::vector<int>{64, 65, 66, 67, 48, 49, 50, 51, 0, 1, 2, 3}));

  const struct {
    std::vector<std::string> Arguments;
    const char *Message;
  } Mistakes[] = {
      {{"--candidate"}, "--candidate needs a value"},
      {{"--candidate="}, "--candidate needs a value"},
      {{"--candidate", "a.o", "--candidate", "b.o"}, "--candidate may be given only once"},
      {{"--only"}, "--only needs --candidate"},
      {{"--candidate", "a.o", "--with", "StrComp_Vol_IA32_8"}, "--with needs --only"},
      {{"--candidate", "a.o", "--only", "--with", "StrComp_Vol_IA32_8_a"}, "no such built-in candidate"},
  };
  for (const auto &Mistake : Mistakes)
    EXPECT_NE(ErrorOf([&] { ParseCandidateSwitches(Mistake.Arguments); }).find(Mistake.Message), std::string::npos)
        << Mistake.Message;

  std::string File, Symbol;
  const struct {
    const char *Spec;
    bool Exists;
    const char *File, *Symbol;
  } Specs[] = {{"mine.o", false, "mine.o", ""},
               {"mine.o:StrComp_Mine", false, "mine.o", "StrComp_Mine"},
               {"odd:name.o", true, "odd:name.o", ""},
               {"dir:x/mine.o", false, "dir:x/mine.o", ""},
               {"mine.o:", false, "mine.o:", ""}};
  for (const auto &Spec : Specs) {
    SplitCandidateSpec(Spec.Spec, Spec.Exists, File, Symbol);
    EXPECT_EQ(File, Spec.File) << Spec.Spec;
    EXPECT_EQ(Symbol, Spec.Symbol) << Spec.Spec;
  }
}
