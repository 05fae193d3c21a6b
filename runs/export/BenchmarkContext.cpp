/*
 * Collects what the system and the build can tell about a benchmark run into one
 * TBenchmarkContext. ReadBenchmarkContext drives it: small readers ask the system, and the pure
 * functions CachesOf, ScalingEnabled and ContextDate decode the answers. A reader that fails gives
 * an empty text or a shorter list, so a missing detail does not stop the export. The cache sizes
 * come from the global CPU, which must be filled in before the call.
 */
#include "runs/export/BenchmarkContext.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "platform/OwnExecutable.h"

namespace fs = std::filesystem;

namespace {

// The first line of a small text file of /sys; empty when it cannot be read.
std::string FirstLine(const fs::path &File) {
  std::ifstream In(File);
  std::string Line;
  std::getline(In, Line);
  return Line;
}

std::string ReadHostName() {
  char Name[256] = {};
  // One byte of the zeroed buffer is held back, so the name is terminated even when gethostname
  // cuts it short.
  if (gethostname(Name, sizeof Name - 1) != 0) return "";
  return Name;
}

std::vector<double> ReadLoadAverage() {
  double Loads[3] = {};
  const int Count = getloadavg(Loads, 3);
  // getloadavg returns how many samples it got, or -1: 2 keeps the first two, -1 gives an empty
  // list.
  return std::vector<double>(Loads, Loads + (Count > 0 ? Count : 0));
}

std::vector<std::string> ReadGovernors() {
  std::vector<std::string> Governors;
  std::error_code Error;
  // The error_code forms do not throw for a directory that cannot be read; the loop ends and what
  // was found so far is returned.
  for (fs::directory_iterator It("/sys/devices/system/cpu", Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    // The digit lets "cpu0" and "cpu12" through but not "cpufreq" or "cpuidle"; the size test
    // comes first so that Name[3] exists.
    if (Name.size() < 4 || Name.compare(0, 3, "cpu") != 0 || !std::isdigit(static_cast<unsigned char>(Name[3])))
      continue;
    const std::string Governor = FirstLine(It->path() / "cpufreq" / "scaling_governor");
    if (!Governor.empty()) Governors.push_back(Governor);
  }
  return Governors;
}

}  // namespace

std::vector<TCacheLevel> CachesOf(const TCPUInfo &Info) {
  const struct {
    const char *Type;
    int Level;
    unsigned Kilobytes;
  } Levels[] = {{"Data", 1, Info.L1DataCache},
                {"Instruction", 1, Info.L1CodeCache},
                {"Unified", 2, Info.L2Cache},
                {"Unified", 3, Info.L3Cache}};
  std::vector<TCacheLevel> Caches;
  // Kilobytes become bytes, 32 giving 32768; the cast widens the value before the multiplication.
  for (const auto &Level : Levels)
    if (Level.Kilobytes != 0) Caches.push_back({Level.Type, Level.Level, long(Level.Kilobytes) * 1024, 0});
  return Caches;
}

bool ScalingEnabled(const std::vector<std::string> &Governors) {
  for (const std::string &Governor : Governors)
    if (Governor != "performance") return true;
  return false;
}

std::string ContextDate(long SecondsSinceEpoch) {
  const std::time_t Time = SecondsSinceEpoch;
  std::tm Local{};
  localtime_r(&Time, &Local);
  char Text[64];
  if (std::strftime(Text, sizeof Text, "%Y-%m-%dT%H:%M:%S%z", &Local) == 0) return "";
  // strftime writes the offset as "+0100"; ISO 8601 with separators wants "+01:00".
  std::string Date(Text);
  if (Date.size() >= 5) Date.insert(Date.size() - 2, ":");
  return Date;
}

TBenchmarkContext ReadBenchmarkContext() {
  TBenchmarkContext Context;
  Context.Date = ContextDate(static_cast<long>(std::time(nullptr)));
  Context.HostName = ReadHostName();
  Context.Executable = OwnExecutableFileName();
  // The machine's processors, as Google Benchmark counts them; the CPU text
  // counts those of the program's affinity set.
  Context.NumCPUs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  Context.MHzPerCPU = std::lround(ProcessorClockHz() / 1000000);
  Context.CPUScalingEnabled = ScalingEnabled(ReadGovernors());
  Context.Caches = CachesOf(CPU);
  Context.LoadAverage = ReadLoadAverage();
#ifdef __OPTIMIZE__
  Context.LibraryBuildType = "release";
#else
  Context.LibraryBuildType = "debug";
#endif
  Context.Version = ProgramVersion();
  Context.Compiler = CompilerName();
  Context.CompilerSettings = CompilerSettings();
  Context.Target = CPUTargetNames[static_cast<int>(CPUTarget)];
  Context.CPU = CPUDescription();
  Context.OS = OSDescription();
  Context.InstructionSets = CPUInstructionSets();
  return Context;
}
