// Writes the texts the build installs beside the program, made from its
// option table: the man page and the bash completion script.
//
//   option_docs man strcomp-bench.1
//   option_docs completion strcomp-bench.bash

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "machine/SystemInfoUnit.h"
#include "runs/cli/OptionDocs.h"

int main(int Argc, char **Argv) {
  if (Argc != 3 || (std::strcmp(Argv[1], "man") != 0 && std::strcmp(Argv[1], "completion") != 0)) {
    std::fprintf(stderr, "usage: option_docs man|completion OUTPUT\n");
    return 2;
  }
  const std::string Text = std::strcmp(Argv[1], "man") == 0 ? ManPage(ProgramVersion()) : BashCompletion();
  std::ofstream Out(Argv[2], std::ios::binary | std::ios::trunc);
  Out << Text;
  Out.close();
  if (!Out) {
    std::fprintf(stderr, "option_docs: cannot write %s\n", Argv[2]);
    return 1;
  }
  return 0;
}
