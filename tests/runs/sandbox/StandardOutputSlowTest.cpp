// --only with standard output closed or full: a clear reason, status 1,
// and no report line lost.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/OwnCandidateObjects.h"
#include "tests/support/SplitText.h"

namespace {

struct TEnded {
  int Status = -1;
  std::string Error;  // its standard error
};

// The program with --candidate TemplateS --only, standard output as Output
// ("" closed), standard error read back.
TEnded RunOnly(const char *Output) {
  int Pipe[2];
  EXPECT_EQ(pipe(Pipe), 0);
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Pipe[1], 2);
    close(Pipe[0]);
    close(Pipe[1]);
    close(1);
    if (*Output != 0 && open(Output, O_WRONLY) != 1) _exit(126);
    const std::string Object = OwnCandidateObject("TemplateS");
    execl(STRCOMP_BENCH_EXE, STRCOMP_BENCH_EXE, "--candidate", Object.c_str(), "--only", "--jobs", "2",
          static_cast<char *>(nullptr));
    _exit(127);
  }
  close(Pipe[1]);
  TEnded Ended;
  char Buffer[4096];
  ssize_t Read;
  while ((Read = read(Pipe[0], Buffer, sizeof Buffer)) > 0) Ended.Error.append(Buffer, static_cast<size_t>(Read));
  close(Pipe[0]);
  waitpid(Child, &Ended.Status, 0);
  return Ended;
}

}  // namespace

TEST(StandardOutput, ClosedItRefusesToStartAndFullItsLinesGoToStandardError) {
  const TEnded Closed = RunOnly("");
  EXPECT_TRUE(WIFEXITED(Closed.Status) && WEXITSTATUS(Closed.Status) == 1) << Closed.Status;
  EXPECT_NE(Closed.Error.find("standard output is closed"), std::string::npos) << Closed.Error;

  const TEnded Full = RunOnly("/dev/full");
  EXPECT_TRUE(WIFEXITED(Full.Status) && WEXITSTATUS(Full.Status) == 1) << Full.Status;
  EXPECT_NE(Full.Error.find("cannot write to standard output: No space left on device"), std::string::npos)
      << Full.Error;
  // Every line of the run: four validation, four deep and four benchmark lines.
  int Lines = 0;
  for (const std::string &Line : SplitAt(Full.Error, '\n'))
    if (Line.rfind("StrComp_Template_IA32_", 0) == 0) ++Lines;
  EXPECT_EQ(Lines, 12) << Full.Error;
}
