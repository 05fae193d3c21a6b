// An unattended -B run with --json: the export written beside the results
// file, and the exports that are refused before the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/form/MainForm.h"
#include "platform/OwnExecutable.h"
#include "runs/cli/JsonOption.h"
#include "runs/cli/ProgramOptions.h"
#include "runs/export/BenchmarkJson.h"
#include "tests/support/BenchmarkRecordSample.h"
#include "tests/support/FormFixture.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// An unattended -B run whose Benchmark All leaves the sample record.
class JsonExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetServices(&Services);
    // The batch run gets to Benchmark All through this handler. Replacing it puts a fixed record
    // into Form.Context.Record without measuring anything, so the export can be compared with
    // known figures.
    Form.BenchmarkAllButton.OnClick = [this](TObject *) { Form.Context.Record = SampleRecord(); };
  }
  void RunWith(const std::vector<std::string> &Arguments) {
    Form.Options = ParseProgramOptions(Arguments);
    Form.BatchRunMessageHandler();
  }

  TProgramFolder Scratch{"json_export_test"};
  // Initialised from Scratch.Path, so it has to stay below Scratch. Services likewise stands above
  // Form, which keeps a pointer to it, and so is destroyed after it.
  const fs::path Folder = Scratch.Path;
  TUnattendedServices Services;
  TMainForm Form;
};

}  // namespace

TEST_F(JsonExportRunTest, BenchmarkAllWritesTheRecordAndEndsWithStatusZero) {
  const std::string File = (Folder / "run.json").string();
  RunWith({"-B", "--json", File.c_str()});
  EXPECT_EQ(Services.Calls, std::vector<std::string>{"Terminate:0"});
  std::ifstream In(File);
  const json Document = json::parse(In);
  // Only the benchmarks are compared whole. The expected text is built on SampleContext, whose
  // context need not match the one the run fills in, so of the context just the executable name is
  // checked.
  EXPECT_EQ(Document.at("benchmarks"),
            json::parse(BenchmarkJsonText(SampleRecord(), SampleContext())).at("benchmarks"));
  EXPECT_EQ(Document.at("context").at("executable"), OwnExecutableFileName());
  // Lines end in LF alone, the last one too.
  std::ifstream Raw(File, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string Bytes((std::istreambuf_iterator<char>(Raw)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Bytes.find('\r'), std::string::npos);
  ASSERT_FALSE(Bytes.empty());
  EXPECT_EQ(Bytes.back(), '\n');
  // Parsing accepts any layout, so the two-space indent and the context coming first are checked
  // on the raw bytes.
  EXPECT_NE(Bytes.find("{\n  \"context\""), std::string::npos);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(JsonExportRunTest, AFileThatCannotBeWrittenIsTheRunsErrorNamingIt) {
  // The folder "missing" is not created, so the path fails because of its parent.
  const std::string File = (Folder / "missing" / "run.json").string();
  EXPECT_THROW(CheckJsonExportFolder(File), std::runtime_error);
  // An existing folder is refused as a target too, although its own parent is there.
  EXPECT_THROW(CheckJsonExportFolder(Folder.string()), std::runtime_error);
  EXPECT_NO_THROW(CheckJsonExportFolder((Folder / "run.json").string()));
  // Here the folder exists but the name does not fit: 300 letters and ".json" make 305 characters,
  // beyond the 255 that common file systems allow.
  EXPECT_THROW(CheckJsonExportFolder((Folder / (std::string(300, 'n') + ".json")).string()), std::runtime_error);

  RunWith({"-B", "--json", File.c_str()});
  ASSERT_EQ(Services.Calls.size(), 2u);
  // rfind with position 0 compares only the start of the text, so the reason that follows the file
  // name is left open.
  EXPECT_EQ(Services.Calls[0].rfind("Error:Cannot create file \"" + File + "\". ", 0), 0u) << Services.Calls[0];
  EXPECT_EQ(Services.Calls[1], "Terminate:1");
}

TEST_F(JsonExportRunTest, AnExportOverAResultsFileIsRefusedBeforeTheRun) {
  Form.BenchmarkFileName = (Folder / "benchmark.txt").string();
  std::ofstream(Form.BenchmarkFileName) << "old block\r\n";
  bool Ran = false;
  Form.BenchmarkAllButton.OnClick = [&Ran](TObject *) { Ran = true; };
  // The same file by another name.
  const std::string Other = (Folder / "." / "benchmark.txt").string();
  RunWith({"-B", "--json", Other.c_str()});
  EXPECT_FALSE(Ran);
  ASSERT_EQ(Services.Calls.size(), 2u);
  EXPECT_NE(Services.Calls[0].find("would replace the results file"), std::string::npos) << Services.Calls[0];
  EXPECT_EQ(Services.Calls[1], "Terminate:1");
  std::ifstream In(Form.BenchmarkFileName);
  std::string Line;
  std::getline(In, Line);
  // getline removes the LF alone, so the CR still at the end shows that the old line was left as
  // it was.
  EXPECT_EQ(Line, "old block\r");
}
