// Prints what the deep validation costs against Validate All's suite: the
// seconds each takes over all 64 entries (the deep suite first, then the
// fifteen sub-tests), with each entry's deep verdict. Pin it to one
// processor (taskset -c N) for figures worth comparing.
//
//   bench_deep_validation                  deep suite only
//   bench_deep_validation --both           deep suite, then the fifteen sub-tests
//   bench_deep_validation --both 0 13 48   the same for the entries named
//   bench_deep_validation --groups 0       each group's cases and seconds for entry 0
//   bench_deep_validation --sub-tests 0    each piece of the fifteen sub-tests (sub-test 13 part
//                                          by part) and its seconds for entry 0
//
// The deep suite over all entries must stay within the time of the fifteen
// sub-tests over all entries (-V): the last line prints the ratio. The
// random group runs for DeepRandomSeconds of an entry's processor time.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/deep/DeepDimensions.h"
#include "harness/deep/DeepExecution.h"
#include "harness/deep/DeepValidation.h"
#include "harness/validation/ValidationSuite.h"
#include "platform/FaultGuard.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

// Each group's cases run against one entry, with their count and seconds.
int Groups(int Entry) {
  TDeepExecution Execution(CandidateTable[Entry].Routine);
  for (const auto &Group : DeepGroups(DeepRandomPairCount)) {
    int Cases = 0;
    const auto Start = std::chrono::steady_clock::now();
    Execution.Run(*Group, [&Cases](int, const TDeepCase &, const TDeepOutcome &) { return ++Cases > 0; },
                  Group->Budgeted() ? DeepRandomSeconds : 0);
    std::printf("%-22s %7d cases %7.3f s\n", Group->Name(), Cases, SecondsSince(Start));
  }
  return 0;
}

// The seconds of each piece of the validation suite on one entry.
int SubTests(int Entry) {
  auto Last = std::chrono::steady_clock::now();
  ValidateRoutine(CandidateTable[Entry].Routine, 0, nullptr, [&](int Piece) {
    const TValidationPieceWork Work = ValidationPieceWork(Piece);
    std::printf("piece %3d  sub-test %2d  %9.5f s  %10llu calls %12llu bytes\n", Piece, SubTestOfPiece(Piece),
                SecondsSince(Last), static_cast<unsigned long long>(Work.Calls),
                static_cast<unsigned long long>(Work.Bytes));
    Last = std::chrono::steady_clock::now();
  });
  return 0;
}

int main(int Argc, char **Argv) {
  if (Argc == 3 && std::strcmp(Argv[1], "--sub-tests") == 0) return SubTests(std::atoi(Argv[2]));
  if (Argc == 3 && std::strcmp(Argv[1], "--groups") == 0) {
    FaultGuard::Install();
    const int Entry = std::atoi(Argv[2]);
    if (Entry < 0 || Entry >= EntryCount) return 1;
    return Groups(Entry);
  }
  const bool Both = Argc > 1 && std::strcmp(Argv[1], "--both") == 0;
  std::vector<int> Entries;
  for (int I = Both ? 2 : 1; I < Argc; ++I) {
    const int Entry = std::atoi(Argv[I]);
    if (Entry < 0 || Entry >= EntryCount) {
      std::fprintf(stderr, "no entry %s (0..%d)\n", Argv[I], EntryCount - 1);
      return 1;
    }
    Entries.push_back(Entry);
  }
  if (Entries.empty())
    for (int Entry = 0; Entry < EntryCount; ++Entry) Entries.push_back(Entry);
  const int Count = static_cast<int>(Entries.size());
  FaultGuard::Install();
  double Deep = 0;
  for (int Entry : Entries) {
    const auto Start = std::chrono::steady_clock::now();
    const std::string Line = DeepValidationLine(Entry);
    const double Seconds = SecondsSince(Start);
    Deep += Seconds;
    std::printf("%6.3f s  %s\n", Seconds, Line.c_str());
    std::fflush(stdout);
  }
  std::printf("deep suite, %d entries: %.1f s\n", Count, Deep);
  if (!Both) return 0;
  // The generator moves on from entry to entry, as in Validate All.
  double Fifteen = 0;
  std::uint32_t Seed = 0;
  for (int Entry : Entries) {
    const auto Start = std::chrono::steady_clock::now();
    const TValidationResult Result = ValidateRoutine(CandidateTable[Entry].Routine, Seed);
    const double Seconds = SecondsSince(Start);
    Seed = Result.End;
    const bool Passed = Result.Passed;
    Fifteen += Seconds;
    std::printf("%6.3f s  %s %s\n", Seconds, CandidateTable[Entry].Name, Passed ? "Passed" : "Failed");
    std::fflush(stdout);
  }
  std::printf("fifteen sub-tests, %d entries: %.1f s\n", Count, Fifteen);
  std::printf("deep / fifteen: %.3f\n", Deep / Fifteen);
  return 0;
}
