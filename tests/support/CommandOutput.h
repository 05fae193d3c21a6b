#pragma once
// Runs a shell command and collects what it writes to standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The command's standard output; ExitCode receives its exit status, or -1
// when it could not be started or ended by a signal.
inline std::string CommandOutput(const std::string &Command, int *ExitCode = nullptr) {
  std::string Output;
  int Code = -1;
  if (std::FILE *Pipe = popen(Command.c_str(), "r")) {
    char Buffer[4096];
    size_t Read;
    while ((Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Output.append(Buffer, Read);
    const int Status = pclose(Pipe);
    if (Status != -1 && WIFEXITED(Status)) Code = WEXITSTATUS(Status);
  }
  if (ExitCode != nullptr) *ExitCode = Code;
  return Output;
}
