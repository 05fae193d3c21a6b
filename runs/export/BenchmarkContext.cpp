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
  if (gethostname(Name, sizeof Name - 1) != 0) return "";
  return Name;
}

std::vector<double> ReadLoadAverage() {
  double Loads[3] = {};
  const int Count = getloadavg(Loads, 3);
  return std::vector<double>(Loads, Loads + (Count > 0 ? Count : 0));
}

// The caches of the first processor, in the order /sys numbers them.
std::vector<TCacheLevel> ReadCaches() {
  std::vector<TCacheLevel> Caches;
  for (int Index = 0;; ++Index) {
    const fs::path Folder = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(Index);
    std::error_code Ignored;
    if (!fs::is_directory(Folder, Ignored)) break;
    TCacheLevel Cache;
    Cache.Type = FirstLine(Folder / "type");
    Cache.Level = std::atoi(FirstLine(Folder / "level").c_str());
    Cache.Size = CacheSizeBytes(FirstLine(Folder / "size"));
    Cache.NumSharing = ProcessorListCount(FirstLine(Folder / "shared_cpu_list"));
    Caches.push_back(Cache);
  }
  return Caches;
}

std::vector<std::string> ReadGovernors() {
  std::vector<std::string> Governors;
  std::error_code Error;
  for (fs::directory_iterator It("/sys/devices/system/cpu", Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    if (Name.size() < 4 || Name.compare(0, 3, "cpu") != 0 || !std::isdigit(static_cast<unsigned char>(Name[3])))
      continue;
    const std::string Governor = FirstLine(It->path() / "cpufreq" / "scaling_governor");
    if (!Governor.empty()) Governors.push_back(Governor);
  }
  return Governors;
}

}  // namespace

long CacheSizeBytes(const std::string &Text) {
  char *End = nullptr;
  const long Number = std::strtol(Text.c_str(), &End, 10);
  if (End == Text.c_str() || Number < 0) return 0;
  const std::string Unit(End);
  if (Unit.empty()) return Number;
  if (Unit == "K") return Number * 1024;
  if (Unit == "M") return Number * 1024 * 1024;
  if (Unit == "G") return Number * 1024 * 1024 * 1024;
  return 0;
}

int ProcessorListCount(const std::string &Text) {
  int Count = 0;
  const char *P = Text.c_str();
  while (*P != 0) {
    char *End = nullptr;
    const long First = std::strtol(P, &End, 10);
    if (End == P || First < 0) return 0;
    long Last = First;
    P = End;
    if (*P == '-') {
      Last = std::strtol(P + 1, &End, 10);
      if (End == P + 1 || Last < First) return 0;
      P = End;
    }
    Count += static_cast<int>(Last - First + 1);
    if (*P == ',') {
      ++P;
    } else if (*P != 0) {
      return 0;
    }
  }
  return Count;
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
  Context.Caches = ReadCaches();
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
