// Candidates of the user's own, loaded from object files built by the test
// suite as a user builds them (tests/CMakeLists.txt): their copies, the
// objects refused, and their verdicts on the engine.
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
#include "harness/sandbox/LoadedRunner.h"
#include "candidates/loaded/ObjectFileCandidate.h"
#include "candidates/table/AlignmentDigit.h"
#include "harness/lines/ReportLines.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/FileBytes.h"
#include "tests/support/OwnCandidateObjects.h"
#include "tests/support/ErrorOf.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(const std::string &Name) { return ReadFileBytes(OwnCandidateObject(Name), 1 << 20); }

// The report line of validating listed entry Entry as Validate makes it,
// the shared generator moving on from one validation to the next.
struct TListedValidation {
  std::string Validate(int Entry) {
    const TCandidateEntry Listed = ListedEntry(Entry);
    const TValidationResult Result = ValidateRoutine(Listed.Routine, Seed);
    Seed = Result.End;
    return ValidationLine({Listed.Name, AlignmentDigitOf(Listed.Routine), Result.Passed});
  }
  // A new object starts again at 0, so the first validation after each load begins from the same
  // state whatever ran before it.
  std::uint32_t Seed = 0;
};

class OwnCandidate : public ::testing::Test {
 protected:
  // GoogleTest destroys the fixture after each test, also when an ASSERT has left the body early,
  // so the tests need no unload call of their own.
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
    ASSERT_EQ(LoadCandidateSandboxed(OwnCandidateObject(Template.Object)), Template.Symbol);
    // The code is extracted a second time, straight from the file, as the reference for the bytes
    // in memory; the empty symbol name leaves the choice to the single global StrComp_ function.
    const std::vector<std::uint8_t> Code = ExtractCandidateCode(Bytes(Template.Object), "").Bytes;
    // The copies follow the built-in entries, at EntryCount to EntryCount + 3. ASSERT stops here,
    // since the loop below would otherwise ask for entries that are not listed.
    ASSERT_EQ(ListedEntryCount(), EntryCount + 4);
    TListedValidation Loaded;
    for (int Copy = 0; Copy < 4; ++Copy) {
      const TCandidateEntry Entry = ListedEntry(EntryCount + Copy);
      const std::string Name = std::string(Template.Symbol) + "_" + char('a' + Copy);
      EXPECT_EQ(Entry.Name, Name);
      const auto *Start = reinterpret_cast<const std::uint8_t *>(Entry.Routine);
      // The offsets within 64 bytes are 0, 20, 40 and 60, or 0x00, 0x14, 0x28 and 0x3C, whose last
      // hex digits are the 0, 4, 8 and C expected in the report line below.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Start) % 64, 20u * Copy);
      EXPECT_EQ(std::memcmp(Start, Code.data(), Code.size()), 0);
      EXPECT_EQ(Start[Code.size()], 0xCC) << "padding after the code is int3";
      if (Copy == Template.ValidatedCopy) {
        // Indexing the literal gives one char, and the sum runs left to right from a std::string,
        // so the char is appended as text: copy 3 of TemplateC gives StrComp_Template_d, C and
        // Passed between tabs.
        EXPECT_EQ(Loaded.Validate(EntryCount + Copy), Name + "\t" + "048C"[Copy] + "\tPassed");
      }
    }
  }
}

TEST_F(OwnCandidate, UnfitObjectsAreRefusedWithTheirReason) {
  std::vector<std::uint8_t> Truncated = Bytes("TemplateC");
  Truncated.resize(Truncated.size() / 2);
  std::vector<std::uint8_t> HeaderOnly = Bytes("TemplateS");
  // Shorter than the 52 bytes of a 32-bit ELF header, though magic, class and machine are still
  // present.
  HeaderOnly.resize(30);
  // A hand-made x86-64 relocatable header, for machines without a 64-bit
  // compiler.
  std::vector<std::uint8_t> Header64(64, 0);
  std::memcpy(Header64.data(), ELFMAG, SELFMAG);
  Header64[EI_CLASS] = ELFCLASS64;
  Header64[EI_DATA] = ELFDATA2LSB;
  // Bytes 16 and 18 are the low bytes of e_type and e_machine; the data is little-endian and both
  // values are below 256, so the zero high bytes are already right.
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
  // Size 0 is included, so an empty file and a cut inside the magic must also count as truncated,
  // while the 18 bytes of plain text above are refused as not ELF.
  for (size_t Size = 0; Size < Whole.size(); ++Size) {
    const std::vector<std::uint8_t> Cut(Whole.begin(), Whole.begin() + Size);
    ASSERT_NE(ErrorOf([&] { ExtractCandidateCode(Cut, ""); }).find("the file is truncated"), std::string::npos) << Size;
  }
  // This object exists only where the suite could build it; the hand-made header covers the
  // refusal by ExtractCandidateCode on other machines.
  if (fs::exists(OwnCandidateObject("SixtyFourBit"))) {
    EXPECT_NE(ErrorOf([] { LoadCandidateSandboxed(OwnCandidateObject("SixtyFourBit")); }).find("it is a 64-bit object"),
              std::string::npos);
  }
}

TEST_F(OwnCandidate, AFailedLoadNamesTheFileAndKeepsTheLoadedCandidate) {
  ASSERT_EQ(LoadCandidateSandboxed(OwnCandidateObject("TemplateS")), "StrComp_Template_IA32");
  const std::string Pipe = fs::temp_directory_path() / ("strcomp_pipe_" + std::to_string(getpid()) + ".o");
  // A blocking open of a FIFO for reading waits for a writer, and none comes here, so its case can
  // end only if the file type is looked at first.
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
  const TStrCompFunction Before = ListedEntry(EntryCount).Routine;
  const struct {
    std::string Spec;
    const char *Message;
  } Cases[] = {
      {OwnCandidateObject("CallsStrlen"), "Cannot load candidate \""},
      {OwnCandidateObject("BuiltInName"), "\"StrComp_Vol_IA32_8\" is the name of a built-in candidate"},
      {OwnCandidateObject("NoSuchFile"), "Cannot read file \""},
      {OWN_CANDIDATE_OBJECTS, "Not a regular file"},
      {Pipe, "Not a regular file"},
      // Routines that would corrupt the harness calling them.
      {OwnCandidateObject("Faulty") + ":StrComp_ClobbersEbxEsi",
       "\"StrComp_ClobbersEbxEsi\" does not keep EBX, ESI as a candidate must"},
      {OwnCandidateObject("Faulty") + ":StrComp_UnbalancesTheStack", "does not keep ESP"},
  };
  for (const auto &Case : Cases) {
    const std::string Message = ErrorOf([&] { LoadCandidateSandboxed(Case.Spec); });
    EXPECT_NE(Message.find(Case.Message), std::string::npos) << Message;
    // Address and name are compared after each refusal, whatever its reason: the failed load must
    // leave the first copy of TemplateS listed and unmoved.
    EXPECT_EQ(ListedEntry(EntryCount).Routine, Before);
    EXPECT_STREQ(ListedEntry(EntryCount).Name, "StrComp_Template_IA32_a");
  }
  fs::remove(Pipe);
}

TEST_F(OwnCandidate, RoutinesThatFaultTrapOrLeaveAFlagSetFailAndTheRunGoesOn) {
  for (const char *Symbol : {"StrComp_ReadsNil", "StrComp_RunsOffItsEnd", "StrComp_LeavesDirectionSet"}) {
    SCOPED_TRACE(Symbol);
    // Faulty holds several StrComp_ functions, so the part after the colon must name the one to
    // load.
    LoadCandidateSandboxed(OwnCandidateObject("Faulty") + ":" + Symbol);
    TListedValidation Loaded;
    for (int Copy = 0; Copy < 4; ++Copy)
      EXPECT_EQ(Loaded.Validate(EntryCount + Copy), std::string(Symbol) + "_" + char('a' + Copy) + "\t" +
                                                         "048C"[Copy] + "\tFailed");
    // A built-in entry after them still runs and passes.
    const std::string Line = Loaded.Validate(4);
    // Loaded copies have fixed digits, but a built-in entry lies where the linker put it, so its
    // digit is worked out from its address.
    EXPECT_EQ(Line, "StrComp_MW_IA32_1_a\t" + std::string(1, AlignmentDigitOf(ListedEntry(4).Routine)) + "\tPassed");
  }
}
