// --json: the file it names, only beside Benchmark All.
#include "runs/cli/JsonOption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runs/cli/ProgramOptions.h"
#include "runs/cli/UsageError.h"

TEST(JsonOption, NamesTheFileOnlyBesideBenchmarkAll) {
  const struct {
    // A separate argument that reads as an option, such as "-B" or "/B", is not taken as the file
    // name, while the "=" form accepts "-odd.json" because nothing there is ambiguous.
    std::vector<std::string> Arguments;
    const char *FileName;  // nullptr: a usage error containing Message
    const char *Message;
  } Cases[] = {
      {{"-B"}, "", nullptr},
      {{"-B", "--json", "a.json"}, "a.json", nullptr},
      {{"--json", "out/a.json", "/b"}, "out/a.json", nullptr},
      {{"-B", "--json=-odd.json"}, "-odd.json", nullptr},
      {{"-C", "-V"}, "", nullptr},
      {{"-B", "--json"}, nullptr, "--json needs a value"},
      {{"--json", "-B"}, nullptr, "--json needs a value"},
      {{"--json", "/B"}, nullptr, "--json needs a value"},
      {{"-B", "--json="}, nullptr, "--json needs a value"},
      {{"-B", "--json", ""}, nullptr, "--json needs a value"},
      {{"-B", "--json", "a", "--json=b"}, nullptr, "only once"},
      {{"--json", "a.json"}, nullptr, "--json needs -B"},
      {{"-V", "--json", "a.json"}, nullptr, "--json needs -B"},
  };
  for (const auto &Case : Cases) {
    const std::string Shown = ::testing::PrintToString(Case.Arguments);
    // An empty FileName is a real expectation, no export, so the test is for nullptr and not for
    // an empty text.
    if (Case.FileName != nullptr) {
      EXPECT_EQ(JsonExportFileName(ParseProgramOptions(Case.Arguments)), Case.FileName) << Shown;
      continue;
    }
    // The error may come from the parser or from JsonExportFileName; the row passes either way, as
    // long as the text contains Message.
    try {
      JsonExportFileName(ParseProgramOptions(Case.Arguments));
      // ADD_FAILURE records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "no error for " << Shown;
    } catch (const EUsageError &Error) {
      EXPECT_NE(std::string(Error.what()).find(Case.Message), std::string::npos) << Shown << ": " << Error.what();
    }
  }
}
