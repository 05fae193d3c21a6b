#pragma once
// Texts that label every result (compiler, version, operating system,
// processor, instruction sets), the processor clock and the processor counts.

#include <cstdint>
#include <string>

// --- Description strings ---------------------------------------------------

struct TVersionNumbers {
  std::uint32_t Major;
  std::uint32_t Minor;
  std::uint32_t Release;
  std::uint32_t Build;
};

// One word naming the compiler that built the program and its version.
std::string CompilerName();
// "R- Q- O+".
std::string CompilerSettings();
// "%d.%d.%d" of the own executable's file version; "0.0.0" without one.
std::string ProgramVersion();
// "%d.%d.%d.%d" of the file's product (WantProduct) or file version,
// "No version info" for a file without a version record, or empty when the
// record cannot be read. Numbers are 0 where no version is found.
std::string ReadVersionInfo(const std::string &FileName, bool WantProduct, TVersionNumbers &Numbers);
// "<distribution> (Linux.<major>.<minor>.<patch>) <kernel version text>".
std::string OSDescription();
// The same text for a given version record.
struct TOSVersionRecord;
std::string OSDescriptionOf(const TOSVersionRecord &Version);
// Brand or model name, identification fields, clock and processor counts.
std::string CPUDescription();
// The name of a processor model known by its vendor text, family and model,
// or empty.
std::string ProcessorModelName(const std::string &VendorText, std::uint32_t Family, std::uint32_t Model);
// The vendor's display name followed by " MMX", " SSE", " SSE2", " SSE3" as
// present; needs the start-up identification.
std::string CPUInstructionSets();

// --- Processor clock ---------------------------------------------------------

// The processor's time-stamp counter (RDTSC).
std::uint64_t ReadTimeStamp();

// The time-stamp counter's rate in Hz. The first call measures it against the
// performance counter (half a second of spin, then a quarter second measured);
// later calls return the stored rate. A failed measurement stores nothing.
double ProcessorClockHz();

// The counters the measurement reads. Tests install their own; the default is
// the monotonic clock in ns (frequency 1,000,000,000) and ReadTimeStamp.
struct TClockSources {
  std::int64_t (*PerformanceFrequency)();
  std::int64_t (*PerformanceCounter)();
  std::uint64_t (*TimeStamp)();
};
extern const TClockSources SystemClockSources;
// Installs Sources (which must outlive their use) and returns the ones before.
const TClockSources *InstallClockSources(const TClockSources *Sources);
// Forgets the stored rate, so that the next ProcessorClockHz measures again.
void ForgetProcessorClock();

// --- Processor counts --------------------------------------------------------

struct TProcessorCounts {
  std::uint32_t LogicalCPUs;      // processors of the process's affinity set
  std::uint32_t ThreadsPerCore;   // at least 1
  std::uint32_t CoresPerPackage;  // at least 1
};

void CountProcessorsAMD(TProcessorCounts &Counts);
void CountProcessorsOther(TProcessorCounts &Counts);

// Whether any of the Counts.LogicalCPUs processors reports an odd initial
// APIC ID; runs one worker pinned to each and waits at most 1000 ms.
bool SiblingThreadsActive(const TProcessorCounts &Counts);

// The body of each worker: stores the initial APIC ID of the processor it
// runs on in Slot and returns 0.
std::uint32_t ReportInitialApicId(std::uint32_t *Slot);
