// Prints what the deep validation costs against Validate All's suite: the
// seconds each takes over all 64 entries (the deep suite first, then the
// fifteen sub-tests), with each entry's deep verdict. Pin it to one
// processor (taskset -c N) for figures worth comparing.
//
//   bench_deep_validation            deep suite only
//   bench_deep_validation --both     deep suite, then the fifteen sub-tests
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "candidates/table/CandidateTable.h"
#include "harness/deep/DeepValidation.h"
#include "harness/form/Selection.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/FaultGuard.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

int main(int Argc, char **Argv) {
  const bool Both = Argc > 1 && std::strcmp(Argv[1], "--both") == 0;
  FaultGuard::Install();
  double Deep = 0;
  for (int Entry = 0; Entry < EntryCount; ++Entry) {
    const auto Start = std::chrono::steady_clock::now();
    const std::string Line = DeepValidationLine(Entry);
    const double Seconds = SecondsSince(Start);
    Deep += Seconds;
    std::printf("%6.3f s  %s\n", Seconds, Line.c_str());
    std::fflush(stdout);
  }
  std::printf("deep suite, 64 entries: %.1f s\n", Deep);
  if (!Both) return 0;
  double Fifteen = 0;
  for (int Entry = 0; Entry < EntryCount; ++Entry) {
    StrCompFunction = CandidateTable[Entry].Routine;
    const auto Start = std::chrono::steady_clock::now();
    bool Passed = false;
    try {
      Passed = RunValidationSuite();
    } catch (const EProcessorFault &) {
    }
    const double Seconds = SecondsSince(Start);
    Fifteen += Seconds;
    std::printf("%6.3f s  %s %s\n", Seconds, CandidateTable[Entry].Name, Passed ? "Passed" : "Failed");
    std::fflush(stdout);
  }
  std::printf("fifteen sub-tests, 64 entries: %.1f s\n", Fifteen);
  std::printf("deep / fifteen: %.3f\n", Deep / Fifteen);
  return 0;
}
