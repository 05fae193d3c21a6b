// Prints the peak memory of the two reads of a large results file, each in
// a process of its own: appending a block as every run that keeps its lines
// does (nothing of the file kept), and the chart's read of its last
// benchmark block.
//
//   bench_results_file_memory [MiB]     a results file of MiB (default 50)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runs/commands/RunAll.h"
#include "runs/files/BenchmarkBlocks.h"

namespace {

// A benchmark block of 64 result lines, as Benchmark All writes it.
std::string Block() {
  std::string Text =
      "[12/25/26 01:00:00] Running \"strcomp-bench\" benchmark version 2.7.0 with compiler settings: \"R- Q- O+\".\r\n"
      "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0)\". CPU :\"AMD Ryzen 9 / MMX SSE SSE2 SSE3\".\r\n";
  for (int I = 0; I < 64; ++I)
    Text += "StrComp_Vol_IA32_" + std::to_string(I / 4) + "_" + char('a' + I % 4) + "\t0\t395\t205\t315\t915\r\n";
  return Text + "\r\n";
}

// The peak resident memory in MiB of Work run in a child process.
double PeakMiB(const std::function<void()> &Work) {
  const pid_t Child = fork();
  if (Child == 0) {
    try {
      Work();
    } catch (const std::exception &Error) {
      std::fprintf(stderr, "%s\n", Error.what());
      _exit(1);
    }
    _exit(0);
  }
  int Status = 0;
  rusage Usage {};
  wait4(Child, &Status, 0, &Usage);
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) return -1;
  return Usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int Argc, char **Argv) {
  const long MiB = Argc > 1 ? std::atol(Argv[1]) : 50;
  const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "bench_results_file_memory";
  std::filesystem::create_directories(Folder);
  const std::string File = (Folder / "StrComp_2.7.0_Benchmark_X.txt").string();
  const std::string One = Block();
  const auto Fill = [&] {
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    for (long Size = 0; Size < MiB << 20; Size += static_cast<long>(One.size())) Out << One;
  };
  const std::vector<std::string> Lines(64, "StrComp_Vol_IA32_8_a\t0\tDeep Passed");

  Fill();
  std::printf("results file: %ld MiB\n", MiB);
  std::printf("nothing read:                %7.1f MiB peak\n", PeakMiB([] {}));
  std::printf("append, nothing kept:        %7.1f MiB peak\n",
              PeakMiB([&] { AppendResultsBlock(File, "deep validation", Lines); }));
  Fill();
  std::printf("chart of the last block:     %7.1f MiB peak\n", PeakMiB([&] { LoadBenchmarkChart(File, 0); }));
  std::filesystem::remove_all(Folder);
  return 0;
}
