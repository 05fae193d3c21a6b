/*
 * Identifies the processor once and picks the CPUTarget that suits it. InitializeCPUIdentification
 * fills the shared record CPU through IdentifyCPU, then SelectCPUTarget maps that record to a
 * target. The vendor is read before the feature bits, because some of those count only for Intel,
 * and the features before the SSE probe that may withdraw them. A fault on the way ends
 * identification, and the target is then chosen from whatever CPU holds.
 */
#include "machine/cpuid/TarvikCPUID.h"

#include <cstring>

#include "platform/FaultGuard.h"

const char *const CPUVendorNames[CPUVendorCount] = {
    "Unknown", "AMD",  "Centaur (VIA)", "Cyrix", "Intel", "Transmeta", "NexGen",
    "Rise",    "UMC", "National Semiconductor", "SiS"};

// Indexed by TCPUVendor like CPUVendorNames, so both tables must keep the order of that
// enumeration; an entry is compared over 12 bytes, trailing spaces included.
const char *const CPUVendorSignatures[CPUVendorCount] = {
    "",             "AuthenticAMD", "CentaurHauls", "CyrixInstead", "GenuineIntel", "GenuineTMx86",
    "NexGenDriven", "RiseRiseRise", "UMC UMC UMC ", "Geode by NSC", "SiS SiS SiS "};

const char *const CPUTargetNames[CPUTargetCount] = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2"};

TCPUInfo CPU;
TCPUTarget CPUTarget;

namespace {

bool Bit(std::uint32_t Value, int Index) { return (Value >> Index) & 1; }

void IncludeWhen(bool Condition, TCPUFeature Feature) {
  if (Condition) CPU.Features.Include(Feature);
}

}  // namespace

// Leaf 0 spreads the vendor text over EBX, EDX, ECX in that order, hence the copies out of
// register order. Without a match CPU.Vendor keeps its reset value.
void ReadVendorSignature() {
  const TCPUIDResult R = ExecuteCPUID(0);
  char Text[12];
  std::memcpy(Text, &R.EBX, 4);
  std::memcpy(Text + 4, &R.EDX, 4);
  std::memcpy(Text + 8, &R.ECX, 4);
  for (int Vendor = cvAMD; Vendor < CPUVendorCount; ++Vendor)
    if (std::memcmp(Text, CPUVendorSignatures[Vendor], 12) == 0) {
      CPU.Vendor = static_cast<TCPUVendor>(Vendor);
      return;
    }
}

void ReadStandardFeatures() {
  const TCPUIDResult R = ExecuteCPUID(1);
  CPU.Signature = R.EAX;
  CPU.Family = (R.EAX >> 8) & 0xF;
  CPU.Model = (R.EAX >> 4) & 0xF;
  // Kept apart from Model, which the extension below may change; TargetOfProcessor tests these
  // four bits for AMD family 15.
  CPU.BaseModel = CPU.Model;
  // The extended fields count only for base family 15. Signature 0x00020FB1 gives family 15 + 0 =
  // 15, BaseModel 11 and Model 11 + 16 * 2 = 43.
  if (CPU.Family == 15) {
    CPU.Family = static_cast<std::uint8_t>(CPU.Family + ((R.EAX >> 20) & 0xFF));
    CPU.Model = static_cast<std::uint8_t>(CPU.Model + 16 * ((R.EAX >> 16) & 0xF));
  }
  const bool Intel = CPU.Vendor == cvIntel;
  IncludeWhen(Bit(R.EDX, 0), cfFPU);
  IncludeWhen(Bit(R.EDX, 4), cfTSC);
  IncludeWhen(Bit(R.EDX, 8), cfCX8);
  // Pentium Pro parts before 0x633 report SYSENTER without supporting it.
  // The comparison leaves out the reserved bits and the processor type
  // (bits 13..12), so an OverDrive part is judged by its family, model and
  // stepping like any other.
  IncludeWhen(Bit(R.EDX, 11) && !(Intel && (CPU.Signature & 0x0FFF3FFF & ~0x3000u) < 0x633), cfSEP);
  IncludeWhen(Bit(R.EDX, 15), cfCMOV);
  IncludeWhen(Bit(R.EDX, 23), cfMMX);
  IncludeWhen(Bit(R.EDX, 24), cfFXSR);
  IncludeWhen(Bit(R.EDX, 25), cfSSE);
  IncludeWhen(Bit(R.EDX, 26), cfSSE2);
  IncludeWhen(Bit(R.ECX, 0), cfSSE3);
  IncludeWhen(Bit(R.ECX, 3) && Intel, cfMonitor);
  IncludeWhen(Bit(R.ECX, 13), cfCX16);
}

void ReadExtendedFeatures() {
  const TCPUIDResult R = ExecuteCPUID(0x80000001);
  IncludeWhen(Bit(R.EDX, 29), cfLongMode);
  IncludeWhen(Bit(R.EDX, 22), cfMMXExt);
  IncludeWhen(Bit(R.EDX, 30), cf3DNowExt);
  IncludeWhen(Bit(R.EDX, 31), cf3DNow);
}

// Catches the fault itself, so that IdentifyCPU can still go on to the extended cache sizes.
void CheckOSXMMSupport() {
  try {
    RunGuarded([] { ExecuteSSEInstruction(); });
  } catch (...) {
    CPU.Features.Exclude(cfSSE);
    CPU.Features.Exclude(cfSSE2);
    CPU.Features.Exclude(cfSSE3);
  }
}

void IdentifyCPU() {
  // Include only adds features, so a repeated run must start from an empty record.
  CPU = TCPUInfo{};
  try {
    RunGuarded([] {
      if (!ProbeCPUID()) {
        if (ProbeFPU()) CPU.Features.Include(cfFPU);
        return;
      }
      const std::uint32_t MaxLeaf = ExecuteCPUID(0).EAX;
      ReadVendorSignature();
      if (MaxLeaf >= 1) ReadStandardFeatures();
      if (MaxLeaf >= 2) ReadCacheDescriptors();
      // EAX holds the highest extended leaf; a value below 0x80000001 skips both extended steps.
      const std::uint32_t MaxExt = ExecuteCPUID(0x80000000).EAX;
      if (MaxExt >= 0x80000001) ReadExtendedFeatures();
      if (CPU.Features.Has(cfSSE)) CheckOSXMMSupport();
      // Comes after ReadCacheDescriptors because its level-2 size replaces the one found there.
      if (MaxExt >= 0x80000006) ReadExtendedCacheSizes();
    });
  } catch (...) {
    // Identification ends silently; CPU keeps what was filled so far.
  }
}

// The features give a general target first; a model not listed below keeps it, so an Intel family
// 15, model 4 with SSE2 stays Blended_SSE2.
TCPUTarget TargetOfProcessor(const TCPUInfo &Info) {
  const TCPUFeatureSet F = Info.Features;
  TCPUTarget Target;
  if (F.Has(cfSSE2))
    Target = Blended_SSE2;
  else if (F.Has(cfSSE))
    Target = Blended_SSE;
  else if (F.Has(cfFPU) && F.Has(cfCMOV) && F.Has(cfMMX))
    Target = Blended_MMX;
  else if (F.Has(cfFPU) && F.Has(cfCMOV))
    Target = Blended_IA32;
  else
    Target = RTLReplacement;

  // Designs with their own class; the features play no part here.
  if (Info.Vendor == cvAMD && Info.Family == 15) {
    Target = ((Info.BaseModel == 3 || Info.BaseModel == 11) && F.Has(cfSSE3)) ? AMD_64X2 : AMD_64;
  } else if (Info.Vendor == cvIntel && Info.Family == 6) {
    if (Info.Model == 13) Target = Dothan;
    if (Info.Model == 14) Target = Yonah;
  } else if (Info.Vendor == cvIntel && Info.Family == 15) {
    if (Info.Model <= 2) Target = Northwood;
    if (Info.Model == 6) Target = Presler;
  }
  return Target;
}

void SelectCPUTarget() { CPUTarget = TargetOfProcessor(CPU); }

void InitializeCPUIdentification() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  IdentifyCPU();
  SelectCPUTarget();
}
