#pragma once
// Starts the real program in a folder with its standard error on a
// pseudo-terminal (standard output to /dev/null), on the offscreen platform,
// and collects what reaches the terminal until the program ends.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The terminal's text; Status receives the exit status, -1 after a signal.
inline std::string RunOnTerminal(const std::string &Folder, const std::vector<std::string> &Arguments, int &Status) {
  Status = -1;
  const int Master = posix_openpt(O_RDWR | O_NOCTTY);
  if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return "";
  const std::string Slave = ptsname(Master);
  const pid_t Pid = fork();
  if (Pid == 0) {
    setsid();
    const int Terminal = open(Slave.c_str(), O_RDWR);
    const int Null = open("/dev/null", O_WRONLY);
    if (Terminal < 0 || Null < 0 || chdir(Folder.c_str()) != 0) _exit(126);
    dup2(Terminal, 2);
    dup2(Null, 1);
    close(Master);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char *> Argv = {const_cast<char *>(STRCOMP_BENCH_EXE)};
    for (const std::string &Argument : Arguments) Argv.push_back(const_cast<char *>(Argument.c_str()));
    Argv.push_back(nullptr);
    execv(STRCOMP_BENCH_EXE, Argv.data());
    _exit(127);
  }
  std::string Text;
  char Buffer[4096];
  for (bool Ended = false; !Ended;) {
    pollfd Wait{Master, POLLIN, 0};
    poll(&Wait, 1, 200);
    if (Wait.revents & POLLIN) {
      const ssize_t Read = read(Master, Buffer, sizeof Buffer);
      if (Read > 0) Text.append(Buffer, static_cast<size_t>(Read));
    }
    int Raw = 0;
    if (waitpid(Pid, &Raw, WNOHANG) == Pid) {
      Ended = true;
      Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    }
  }
  fcntl(Master, F_SETFL, O_NONBLOCK);
  for (ssize_t Read; (Read = read(Master, Buffer, sizeof Buffer)) > 0;) Text.append(Buffer, static_cast<size_t>(Read));
  close(Master);
  return Text;
}
