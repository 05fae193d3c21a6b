// The allow-list kills a confined process at the first call not on it,
// whatever the call; the calls on it still work; no descriptor but the
// kept one survives.
#include <fcntl.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sandbox/SyscallFilter.h"

namespace {

// Runs Body in a child confined to the list with one end of a socket pair
// kept as descriptor 3; returns how it ended and what it wrote there.
struct TConfined {
  int Status = 0;
  std::string Written;
};

TConfined RunConfined(const std::function<void(int Channel)> &Body) {
  int Pair[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, Pair), 0);
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Pair[1], 3);
    try {
      ConfineToAllowList(3);
    } catch (...) {
      _exit(99);
    }
    Body(3);
    _exit(0);
  }
  close(Pair[1]);
  TConfined Result;
  char Buffer[256];
  ssize_t Read;
  while ((Read = read(Pair[0], Buffer, sizeof Buffer)) > 0) Result.Written.append(Buffer, static_cast<size_t>(Read));
  close(Pair[0]);
  waitpid(Child, &Result.Status, 0);
  return Result;
}

bool KilledBySigsys(int Status) { return WIFSIGNALED(Status) && WTERMSIG(Status) == SIGSYS; }

}  // namespace

TEST(SyscallFilter, ACallOffTheListKillsTheProcessAndTheListedOnesWork) {
  const struct {
    const char *What;
    std::function<void(int)> Body;
    bool Killed;
  } Cases[] = {
      {"write and read of the channel, memory, clocks", [](int Channel) {
         void *Memory = malloc(1 << 20);
         timespec Now;
         clock_gettime(CLOCK_MONOTONIC, &Now);
         clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
         free(Memory);
         (void)!write(Channel, "ok", 2);
       }, false},
      {"open", [](int) { open("/etc/passwd", O_RDONLY); }, true},
      {"execve", [](int) { execl("/bin/true", "true", static_cast<char *>(nullptr)); }, true},
      {"fork", [](int) { syscall(SYS_fork); }, true},
      {"socket", [](int) { socket(AF_UNIX, SOCK_STREAM, 0); }, true},
      {"kill of the parent", [](int) { kill(getppid(), 0); }, true},
      {"write to standard error", [](int) { (void)!write(2, "x", 1); }, true},
      {"the trap signal's handler, taken out and put back", [](int Channel) {
         struct sigaction Held;
         sigaction(SIGTRAP, nullptr, &Held);
         sigaction(SIGTRAP, &Held, nullptr);
         (void)!write(Channel, "ok", 2);
       }, false},
      {"another signal's handler", [](int) {
         struct sigaction Held;
         sigaction(SIGSEGV, nullptr, &Held);
       }, true},
      {"executable memory", [](int) {
         mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
       }, true},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.What);
    const TConfined Ended = RunConfined(Case.Body);
    EXPECT_EQ(KilledBySigsys(Ended.Status), Case.Killed) << Ended.Status;
    if (!Case.Killed) {
      EXPECT_TRUE(WIFEXITED(Ended.Status) && WEXITSTATUS(Ended.Status) == 0) << Ended.Status;
      EXPECT_EQ(Ended.Written, "ok");
    }
  }
}

TEST(SyscallFilter, NoDescriptorButTheKeptOneSurvivesAndNoOtherCanBeRead) {
  // Above the channel's number, which the child takes for its own.
  const int Opened = open("/dev/null", O_RDONLY);
  const int Extra = fcntl(Opened, F_DUPFD, 10);
  close(Opened);
  ASSERT_GE(Extra, 10);
  int Pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, Pair), 0);
  const pid_t Child = fork();
  if (Child == 0) {
    dup2(Pair[1], 3);
    ConfineToAllowList(3);
    char Byte;
    (void)!read(3, &Byte, 1);  // waits while the parent looks
    (void)!read(Extra, &Byte, 1);
    _exit(0);
  }
  close(Pair[1]);
  close(Extra);
  // Once it waits on its channel, its descriptors are those it kept.
  std::string Left;
  for (int Try = 0; Try < 500; ++Try) {
    Left.clear();
    for (const auto &Entry : std::filesystem::directory_iterator("/proc/" + std::to_string(Child) + "/fd"))
      Left += Entry.path().filename().string() + " ";
    if (Left == "3 ") break;
    usleep(10000);
  }
  EXPECT_EQ(Left, "3 ");
  (void)!write(Pair[0], "x", 1);
  int Status = 0;
  waitpid(Child, &Status, 0);
  close(Pair[0]);
  EXPECT_TRUE(KilledBySigsys(Status)) << "a read of any other descriptor is off the list";
}
