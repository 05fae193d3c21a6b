/*
 * Checks the text-line file functions against real files in a scratch folder: how text splits into
 * lines, and how files are saved, loaded, replaced, tested for and deleted. Bytes are written and
 * read with separate helpers, so a mistake shared by saving and loading can't hide itself. A fresh
 * fixture object serves each test.
 */
#include "runs/files/ResultsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/FileSizeSignal.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

class ResultsFileTest : public ::testing::Test {
 protected:
  // Must stay declared before Folder, which is initialised from its Path.
  TProgramFolder Scratch{"results_file_test"};
  const fs::path Folder = Scratch.Path;
};

struct TSplitCase {
  const char *Text;
  std::vector<std::string> Lines;
};

}  // namespace

TEST(SplitTextLines, BreaksAtCrLfAndTheirPair) {
  // A break ends a line, so a final one adds no empty line. Only CR followed by LF is a pair:
  // "a\n\rb" has two breaks and an empty line between them.
  const TSplitCase Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const TSplitCase &Case : Cases) EXPECT_EQ(SplitTextLines(Case.Text), Case.Lines) << Case.Text;
}

TEST_F(ResultsFileTest, SavesEveryLineWithCrLfAndReadsItBack) {
  // The high bytes are not valid UTF-8, so they must pass through unconverted; the two empty lines
  // at the end must survive loading.
  const std::vector<std::string> Lines = {"Name\t0\tPassed", "\xE6\xF8\xA4 high bytes", "", ""};
  const fs::path File = Folder / "r.txt";
  SaveTextLines(File.string(), Lines);
  EXPECT_EQ(ReadBytes(File), "Name\t0\tPassed\r\n\xE6\xF8\xA4 high bytes\r\n\r\n\r\n");
  EXPECT_EQ(LoadTextLines(File.string()), Lines);
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(ResultsFileTest, ReplacesAnOldFileWhole) {
  const fs::path File = Folder / "r.txt";
  WriteBytes(File, "a much longer old content\r\nsecond line\r\n");
  SaveTextLines(File.string(), {"new"});
  EXPECT_EQ(ReadBytes(File), "new\r\n");
}

TEST_F(ResultsFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default would end the test program before any
  // error could be caught.
  TreatFileSizeLimitAsError();
  const fs::path File = Folder / "r.txt";
  const std::string Old = "old line 1\r\nold line 2\r\n";
  WriteBytes(File, Old);

  rlimit Saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
  rlimit Small = Saved;
  // The new content needs 228 bytes (24 + 2 + 200 + 2), so the write fails partway. Only the soft
  // limit is lowered, which lets it be raised again.
  Small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  bool Raised = false;
  try {
    SaveTextLines(File.string(), {Old, std::string(200, 'x')});
  } catch (const std::runtime_error &Error) {
    Raised = true;
    EXPECT_NE(std::string(Error.what()).find("r.txt"), std::string::npos) << Error.what();
  }
  // The limit holds for the whole process, so it is restored before the checks.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Saved), 0);

  EXPECT_TRUE(Raised);
  EXPECT_EQ(ReadBytes(File), Old);
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(ResultsFileTest, MissingFolderOrFileRaises) {
  EXPECT_THROW(SaveTextLines((Folder / "no" / "r.txt").string(), {"x"}), std::runtime_error);
  EXPECT_THROW(LoadTextLines((Folder / "absent.txt").string()), std::runtime_error);
}

TEST_F(ResultsFileTest, ExistsAndDelete) {
  const fs::path File = Folder / "r.txt";
  EXPECT_FALSE(FileExists(File.string()));
  DeleteFileIfExists(File.string());  // no error for a missing file
  WriteBytes(File, "x");
  EXPECT_TRUE(FileExists(File.string()));
  DeleteFileIfExists(File.string());
  EXPECT_FALSE(fs::exists(File));
}
