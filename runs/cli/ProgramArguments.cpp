/*
 * Keeps the arguments in one function-local static list that the setter refills; references handed
 * out earlier see the change.
 */
#include "runs/cli/ProgramArguments.h"

namespace {
std::vector<std::string> &Arguments() {
  static std::vector<std::string> Value;
  return Value;
}
}  // namespace

void SetProgramArguments(int Argc, const char *const *Argv) {
  Arguments().clear();
  for (int I = 1; I < Argc; ++I) Arguments().emplace_back(Argv[I]);
}

const std::vector<std::string> &ProgramArguments() { return Arguments(); }
