#pragma once
// Starts the real program in a folder of its own, on the offscreen platform,
// and waits for it; the folders are those of tests/support/ProgramFolder.h.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/ProgramFolder.h"

class TChildProgram {
 public:
  // FileSizeLimit 0 means no limit beyond the test's own. Without a screen
  // the program has to find the offscreen platform by itself.
  // UnreachableScreen names a display that no server answers.
  enum TScreen { Offscreen, NoScreen, UnreachableScreen };
  TChildProgram(const std::string &Folder, const std::vector<std::string> &Arguments, rlim_t FileSizeLimit = 0,
                TScreen Screen = Offscreen) {
    const std::string Log = Folder + ".log";
    LogName = Log;
    Pid = fork();
    if (Pid != 0) return;
    if (chdir(Folder.c_str()) != 0) _exit(126);
    if (Screen == Offscreen) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else {
      unsetenv("QT_QPA_PLATFORM");
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      if (Screen == UnreachableScreen) setenv("DISPLAY", ":987", 1);
    }
    const int Output = open(Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(Output, 1);
    dup2(Output, 2);
    if (FileSizeLimit != 0) {
      rlimit Limit{FileSizeLimit, FileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &Limit);
    }
    std::vector<char *> Argv;
    Argv.push_back(const_cast<char *>(STRCOMP_BENCH_EXE));
    for (const std::string &Argument : Arguments) Argv.push_back(const_cast<char *>(Argument.c_str()));
    Argv.push_back(nullptr);
    execv(STRCOMP_BENCH_EXE, Argv.data());
    _exit(127);
  }
  ~TChildProgram() {
    if (Pid > 0 && !Ended) {
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
  }

  // The exit status, or -1 when it ended by a signal.
  int Wait() {
    int Status = 0;
    waitpid(Pid, &Status, 0);
    Ended = true;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  }

  bool Running() {
    if (Ended) return false;
    int Status = 0;
    if (waitpid(Pid, &Status, WNOHANG) == Pid) Ended = true;
    return !Ended;
  }

  void Stop() {
    if (!Running()) return;
    kill(Pid, SIGTERM);
    Wait();
  }

  const std::string &LogFile() const { return LogName; }
  pid_t ProcessId() const { return Pid; }

 private:
  pid_t Pid = -1;
  bool Ended = false;
  std::string LogName;
};

// The program run to its end in Folder: its exit status (-1 after a
// signal) and what it printed on standard output and standard error.
struct TProgramRun {
  int Status;
  std::string Log;
};
inline TProgramRun RunProgram(const std::filesystem::path &Folder, const std::vector<std::string> &Arguments,
                              TChildProgram::TScreen Screen = TChildProgram::Offscreen) {
  TChildProgram Child(Folder.string(), Arguments, 0, Screen);
  const int Status = Child.Wait();
  return {Status, ReadBytes(Child.LogFile())};
}
