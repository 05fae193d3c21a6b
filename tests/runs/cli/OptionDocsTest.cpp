// The man page and the completion that the build made from the option table:
// every option in them, the page renders without warnings, the completion
// completes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "runs/cli/OptionDocs.h"
#include "runs/cli/OptionTable.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileBytes.h"

namespace {

const std::string ManPageFile = std::string(OPTION_DOCS_DIR) + "/strcomp-bench.1";
const std::string CompletionFile = std::string(OPTION_DOCS_DIR) + "/strcomp-bench";

// The option as the page shows it: roff's minus signs.
std::string RoffName(const std::string &Name) {
  std::string Text;
  for (const char C : Name) Text += C == '-' ? std::string("\\-") : std::string(1, C);
  return Text;
}

// The words bash completes after the command line Line (the last word being completed).
std::string Completions(const std::string &Line) {
  const std::string Script = "/tmp/strcomp_completion_test." + std::to_string(getpid()) + ".sh";
  WriteBytes(Script,
             "source /usr/share/bash-completion/bash_completion\n"
             "source '" + CompletionFile + "'\n"
             "COMP_LINE='" + Line + "'; COMP_POINT=${#COMP_LINE}\n"
             "read -ra COMP_WORDS <<< \"$COMP_LINE\"\n"
             "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
             "_strcomp_bench\n"
             "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
  const std::string Words = CommandOutput("cd /tmp && bash '" + Script + "' 2>&1");
  std::remove(Script.c_str());
  return Words;
}

}  // namespace

TEST(OptionDocs, TheBuiltFilesAreTheTablesAndNameEveryOption) {
  const std::string Page = ReadBytes(ManPageFile);
  const std::string Completion = ReadBytes(CompletionFile);
  EXPECT_EQ(Completion, BashCompletion());
  ASSERT_NE(Page.find(".TH STRCOMP\\-BENCH 1"), std::string::npos);
  for (const TOption &Option : OptionTable()) {
    EXPECT_NE(Page.find(".TP\n\\fB" + RoffName(Option.Name) + "\\fR"), std::string::npos) << Option.Name;
    EXPECT_TRUE(std::regex_search(Completion, std::regex(std::string("[\" ]") + Option.Name + "[\" ]"))) << Option.Name;
  }
  for (const char *Section : {".SH FILES", ".SH \"EXIT STATUS\"", ".B 2\n"})
    EXPECT_NE(Page.find(Section), std::string::npos) << Section;
}

TEST(OptionDocs, TheManPageRendersWithoutWarnings) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  int Status = -1;
  const std::string Warnings =
      CommandOutput("MANWIDTH=80 man --warnings -l '" + ManPageFile + "' 2>&1 >/dev/null", &Status);
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Warnings, "");
  const std::string Text = CommandOutput("MANWIDTH=80 man -l '" + ManPageFile + "' 2>/dev/null");
  EXPECT_NE(Text.find("--chart RESULTS OUT"), std::string::npos) << Text;
  // No name is broken at a line's end, so every one copies as it is: man
  // marks such a break with U+2010 (or a plain hyphen) before the newline.
  EXPECT_EQ(Text.find("\u2010\n"), std::string::npos) << Text;
  EXPECT_FALSE(std::regex_search(Text, std::regex("[A-Za-z]-\n"))) << Text;
}

TEST(OptionDocs, TheCompletionCompletesOptionsAndValues) {
  if (std::system("test -f /usr/share/bash-completion/bash_completion") != 0)
    GTEST_SKIP() << "bash-completion is not installed";
  EXPECT_EQ(Completions("strcomp-bench --ch"), "--chart\n");
  EXPECT_EQ(Completions("strcomp-bench --candidate a.o --only --with StrComp_Vol_IA32_"),
            "StrComp_Vol_IA32_3\nStrComp_Vol_IA32_4\nStrComp_Vol_IA32_5\nStrComp_Vol_IA32_7\nStrComp_Vol_IA32_8\n");
  EXPECT_EQ(Completions("strcomp-bench --chart r.txt out.png --axis l"), "linear\nlog\n");
  EXPECT_EQ(Completions("strcomp-bench --block "), "\n");
}
