#pragma once
// Processor identification and target class. Identification runs once at
// start-up, before any window, and fills CPU and CPUTarget; afterwards both
// are only read.

#include <cstdint>

enum TCPUVendor : std::uint8_t {
  cvUnknown,
  cvAMD,
  cvCentaur,
  cvCyrix,
  cvIntel,
  cvTransmeta,
  cvNexGen,
  cvRise,
  cvUMC,
  cvNSC,
  cvSiS
};
constexpr int CPUVendorCount = 11;

enum TCPUTarget : std::uint8_t {
  RTLReplacement,
  Blended_IA32,
  Blended_MMX,
  Blended_SSE,
  Blended_SSE2,
  Dothan,
  Yonah,
  Northwood,
  Presler,
  AMD_64,
  AMD_64X2
};
constexpr int CPUTargetCount = 11;

enum TCPUFeature : std::uint8_t {
  cfFPU,
  cfTSC,
  cfCX8,
  cfSEP,
  cfCMOV,
  cfMMX,
  cfFXSR,
  cfSSE,
  cfSSE2,
  cfSSE3,
  cfMonitor,
  cfCX16,
  cfLongMode,
  cfMMXExt,
  cf3DNowExt,
  cf3DNow
};

// A set of features: bit n stands for member n.
struct TCPUFeatureSet {
  std::uint16_t Bits = 0;

  bool Has(TCPUFeature Feature) const { return (Bits >> Feature) & 1; }
  void Include(TCPUFeature Feature) { Bits = static_cast<std::uint16_t>(Bits | (1u << Feature)); }
  void Exclude(TCPUFeature Feature) { Bits = static_cast<std::uint16_t>(Bits & ~(1u << Feature)); }
  bool operator==(TCPUFeatureSet Other) const { return Bits == Other.Bits; }
  bool operator!=(TCPUFeatureSet Other) const { return Bits != Other.Bits; }
};

extern const char *const CPUVendorNames[CPUVendorCount];
// The 12-character identification texts; the entry of cvUnknown never matches.
extern const char *const CPUVendorSignatures[CPUVendorCount];
extern const char *const CPUTargetNames[CPUTargetCount];

struct TCPUInfo {
  TCPUVendor Vendor;
  std::uint32_t Signature;  // EAX of leaf 1
  std::uint8_t Family;      // effective family
  std::uint8_t Model;       // effective model
  std::uint8_t BaseModel;   // the model field alone
  std::uint16_t L1CodeCache;  // KB, or thousands of micro-operations for a trace cache
  std::uint16_t L1DataCache;
  std::uint16_t L2Cache;
  std::uint16_t L3Cache;
  TCPUFeatureSet Features;
};

struct TCPUIDResult {
  std::uint32_t EAX;
  std::uint32_t EBX;
  std::uint32_t ECX;
  std::uint32_t EDX;
};

extern TCPUInfo CPU;
extern TCPUTarget CPUTarget;

// One identification query: the leaf in EAX, 0 in EBX, ECX and EDX.
TCPUIDResult ExecuteCPUID(std::uint32_t Leaf);
// Whether the identification instruction exists (EFLAGS bit 21 can change).
bool ProbeCPUID();
// Whether an x87 unit answers FNINIT, FNSTSW and FNSTCW.
bool ProbeFPU();

// Fills CPU; never raises: a fault or error ends it with what is filled so far.
void IdentifyCPU();
// Sets CPUTarget from CPU.
void SelectCPUTarget();
// The target of a processor description (what SelectCPUTarget chooses for it).
TCPUTarget TargetOfProcessor(const TCPUInfo &Info);

// Program start calls this once before any window: IdentifyCPU, then
// SelectCPUTarget. Later calls do nothing.
void InitializeCPUIdentification();

// The steps of IdentifyCPU, each run only from it.
void ReadVendorSignature();
void ReadStandardFeatures();
void ReadCacheDescriptors();
void ReadExtendedFeatures();
void CheckOSXMMSupport();
void ReadExtendedCacheSizes();

// One SSE instruction on XMM0 on the installed processor.
void ExecuteSSEInstruction();

// The processor that identification talks to. Every query above goes through
// the installed one; tests install a fake processor built from register dumps.
struct TProcessorAccess {
  TCPUIDResult (*Query)(std::uint32_t Leaf);
  bool (*HasCPUID)();
  bool (*HasFPU)();
  // Executes one SSE instruction on XMM0; faults where the OS has not
  // enabled the XMM registers.
  void (*ExecuteSSEInstruction)();
};

// The real processor.
extern const TProcessorAccess HardwareProcessor;

// Installs Access (which must outlive its use) and returns the one before.
const TProcessorAccess *InstallProcessorAccess(const TProcessorAccess *Access);
