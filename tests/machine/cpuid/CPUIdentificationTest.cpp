#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "machine/cpuid/TarvikCPUID.h"
#include "tests/machine/FakeProcessor.h"
#include "tests/machine/ProcessorDumps.h"

namespace {

TCPUFeatureSet FeaturesOf(std::initializer_list<TCPUFeature> List) {
  TCPUFeatureSet Set;
  for (TCPUFeature F : List) Set.Include(F);
  return Set;
}

void IdentifyOn(TFakeProcessor &) {
  IdentifyCPU();
  SelectCPUTarget();
}

TCPUIDResult VendorLeaf(const char *Text, std::uint32_t MaxLeaf) {
  TCPUIDResult R{MaxLeaf, 0, 0, 0};
  std::memcpy(&R.EBX, Text, 4);
  std::memcpy(&R.EDX, Text + 4, 4);
  std::memcpy(&R.ECX, Text + 8, 4);
  return R;
}

struct TDumpCase {
  const char *Name;
  std::function<TRegisterDump()> Dump;
  TCPUVendor Vendor;
  int Family, Model, BaseModel;
  int L1Code, L1Data, L2, L3;
  TCPUTarget Target;
  std::uint16_t MustHave, MustLack;  // feature bits
};

std::uint16_t Bits(std::initializer_list<TCPUFeature> List) { return FeaturesOf(List).Bits; }

TRegisterDump WithLeaf1(TRegisterDump Dump, std::uint32_t Signature, std::uint32_t ClearECX, std::uint32_t ClearEDX) {
  Dump[1].EAX = Signature;
  Dump[1].ECX &= ~ClearECX;
  Dump[1].EDX &= ~ClearEDX;
  Dump[0x80000001].EAX = Signature;
  return Dump;
}

}  // namespace

TEST(IdentifyCPU, DecodesRealProcessorsAndChoosesTheirTarget) {
  const std::uint16_t Standard = Bits({cfFPU, cfTSC, cfCX8, cfSEP, cfCMOV, cfMMX, cfFXSR, cfSSE, cfSSE2});
  const std::uint16_t AMDExtensions = Bits({cfLongMode, cfMMXExt, cf3DNowExt, cf3DNow});
  const TDumpCase Cases[] = {
      {"Pentium M Dothan", PentiumMDothan, cvIntel, 6, 13, 13, 32, 32, 2048, 0, Dothan, Standard,
       Bits({cfSSE3, cfLongMode, cfMonitor})},
      {"Core 2 Conroe", Core2Conroe, cvIntel, 6, 15, 15, 32, 32, 4096, 0, Blended_SSE2,
       static_cast<std::uint16_t>(Standard | Bits({cfSSE3, cfMonitor, cfCX16, cfLongMode})), Bits({cf3DNow})},
      {"Pentium 4 Northwood without SSE2",
       [] { return WithLeaf1(Pentium4Northwood(), 0xF29, 0, 1u << 26); }, cvIntel, 15, 2, 2, 12, 8, 512, 0,
       Northwood, Bits({cfSSE, cfMMX}), Bits({cfSSE2})},
      {"Pentium D Presler", PentiumDPresler, cvIntel, 15, 6, 6, 12, 16, 2048, 0, Presler,
       static_cast<std::uint16_t>(Standard | Bits({cfSSE3, cfLongMode})), 0},
      {"Pentium 4 model 3 keeps its class", [] { return WithLeaf1(Pentium4Northwood(), 0xF34, 0, 0); }, cvIntel,
       15, 3, 3, 12, 8, 512, 0, Blended_SSE2, Standard, 0},
      {"Athlon 64 X2 Toledo", Athlon64X2Toledo, cvAMD, 15, 43, 11, 64, 64, 1024, 0, AMD_64X2,
       static_cast<std::uint16_t>(Standard | AMDExtensions | Bits({cfSSE3})), Bits({cfMonitor})},
      {"Athlon 64 X2 Toledo without SSE3", [] { return WithLeaf1(Athlon64X2Toledo(), 0x20FB1, 1, 0); }, cvAMD, 15,
       43, 11, 64, 64, 1024, 0, AMD_64, Standard, Bits({cfSSE3})},
      {"Athlon 64 X2 Manchester (base model 3)", [] { return WithLeaf1(Athlon64X2Toledo(), 0x20F32, 0, 0); },
       cvAMD, 15, 35, 3, 64, 64, 1024, 0, AMD_64X2, Standard, 0},
      {"Athlon 64 X2 Windsor (extended model 4)", [] { return WithLeaf1(Athlon64X2Toledo(), 0x40F33, 0, 0); },
       cvAMD, 15, 67, 3, 64, 64, 1024, 0, AMD_64X2, Standard, 0},
      {"Phenom X4 (extended family 1)", PhenomX4, cvAMD, 16, 2, 2, 64, 64, 512, 0, Blended_SSE2,
       static_cast<std::uint16_t>(Standard | AMDExtensions | Bits({cfSSE3, cfCX16})), Bits({cfMonitor})},
      {"Hygon Dhyana (unknown vendor text)", HygonDhyana, cvUnknown, 24, 0, 0, 64, 32, 512, 0, Blended_SSE2,
       static_cast<std::uint16_t>(Standard | Bits({cfSSE3, cfLongMode, cfMMXExt})), Bits({cfMonitor})},
  };
  for (const TDumpCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakeProcessor Processor(Case.Dump());
    IdentifyOn(Processor);
    EXPECT_EQ(CPU.Vendor, Case.Vendor);
    EXPECT_EQ(CPU.Signature, Processor.Leaves[1].EAX);
    EXPECT_EQ(CPU.Family, Case.Family);
    EXPECT_EQ(CPU.Model, Case.Model);
    EXPECT_EQ(CPU.BaseModel, Case.BaseModel);
    EXPECT_EQ(CPU.L1CodeCache, Case.L1Code);
    EXPECT_EQ(CPU.L1DataCache, Case.L1Data);
    EXPECT_EQ(CPU.L2Cache, Case.L2);
    EXPECT_EQ(CPU.L3Cache, Case.L3);
    EXPECT_EQ(CPU.Features.Bits & Case.MustHave, Case.MustHave);
    EXPECT_EQ(CPU.Features.Bits & Case.MustLack, 0);
    EXPECT_STREQ(CPUTargetNames[CPUTarget], CPUTargetNames[Case.Target]);
  }
}

TEST(IdentifyCPU, EveryVendorSignatureMatchesExactly) {
  for (int Vendor = cvAMD; Vendor < CPUVendorCount; ++Vendor) {
    SCOPED_TRACE(CPUVendorNames[Vendor]);
    TFakeProcessor Processor({{0, VendorLeaf(CPUVendorSignatures[Vendor], 0)}});
    IdentifyCPU();
    EXPECT_EQ(CPU.Vendor, Vendor);
  }
  for (const char *Text : {"GenuineIntei", "genuineintel", "UMC UMC UMC_", "AuthenticAM\0"}) {
    TFakeProcessor Processor({{0, VendorLeaf(Text, 0)}});
    IdentifyCPU();
    EXPECT_EQ(CPU.Vendor, cvUnknown) << Text;
  }
}

TEST(IdentifyCPU, WithoutIdentificationInstructionOnlyTheFPUIsKnown) {
  for (bool HasFPU : {true, false}) {
    TFakeProcessor Processor(Core2Conroe());
    Processor.HasCPUID = false;
    Processor.HasFPU = HasFPU;
    IdentifyOn(Processor);
    EXPECT_EQ(CPU.Vendor, cvUnknown);
    EXPECT_EQ(CPU.Signature, 0u);
    EXPECT_EQ(CPU.Family, 0);
    EXPECT_EQ(CPU.L2Cache, 0);
    EXPECT_EQ(CPU.Features, HasFPU ? FeaturesOf({cfFPU}) : TCPUFeatureSet{});
    EXPECT_EQ(CPUTarget, RTLReplacement);
  }
}

TEST(IdentifyCPU, WithoutOSSupportForXMMTheSSEFeaturesGo) {
  TFakeProcessor Processor(Core2Conroe());
  Processor.OSEnablesXMM = false;
  IdentifyOn(Processor);
  EXPECT_FALSE(CPU.Features.Has(cfSSE));
  EXPECT_FALSE(CPU.Features.Has(cfSSE2));
  EXPECT_FALSE(CPU.Features.Has(cfSSE3));
  EXPECT_TRUE(CPU.Features.Has(cfMMX));
  EXPECT_EQ(CPU.L2Cache, 4096) << "identification goes on after the check";
  EXPECT_EQ(CPUTarget, Blended_MMX);
}

TEST(IdentifyCPU, AFaultEndsIdentificationWithWhatIsFilled) {
  TFakeProcessor Processor(Core2Conroe());
  Processor.FaultingLeaf = 0x80000000;
  EXPECT_NO_THROW(IdentifyCPU());
  EXPECT_EQ(CPU.Vendor, cvIntel);
  EXPECT_EQ(CPU.Model, 15);
  EXPECT_EQ(CPU.L1DataCache, 32);
  EXPECT_TRUE(CPU.Features.Has(cfSSE2));
  EXPECT_FALSE(CPU.Features.Has(cfLongMode));
  EXPECT_EQ(CPU.L2Cache, 0);
}

TEST(IdentifyCPU, IntelSysenterNeedsSignature633) {
  struct {
    const char *VendorText;
    std::uint32_t Signature;
    bool Sep;
  } const Cases[] = {
      {"GenuineIntel", 0x632, false}, {"GenuineIntel", 0x633, true},  {"GenuineIntel", 0x1632, false}, {"GenuineIntel", 0x3633, true},
      {"GenuineIntel", 0xF29, true},  {"AuthenticAMD", 0x632, true},
  };
  for (const auto &Case : Cases) {
    TFakeProcessor Processor({{0, VendorLeaf(Case.VendorText, 1)}, {1, {Case.Signature, 0, 0, 0x00808B11}}});
    IdentifyCPU();
    EXPECT_EQ(CPU.Features.Has(cfSEP), Case.Sep) << Case.VendorText << " " << std::hex << Case.Signature;
  }
}

TEST(ReadCacheDescriptors, DecodesBytesInOrder) {
  constexpr std::uint32_t Cyrix = 1;
  struct {
    const char *Name;
    std::uint32_t Vendor;
    TCPUIDResult Leaf2;
    int L1Code, L1Data, L2, L3;
  } const Cases[] = {
      {"40 before any L2 descriptor keeps L3", 0, {0x7B402201, 0, 0, 0}, 0, 0, 512, 512},
      {"40 after an L2 descriptor clears L3", 0, {0x407B2201, 0, 0, 0}, 0, 0, 512, 0},
      {"a round count of 0 decodes nothing", 0, {0x7B2C3000, 0x00000029, 0, 0}, 0, 0, 0, 0},
      {"a later byte overwrites, bit 31 is not examined", 0, {0x00003001, 0x00000006, 0x80000023, 0x2C}, 8, 32, 0,
       1024},
      {"70 is a trace cache, 80 means nothing", 0, {0x00708001, 0, 0, 0}, 12, 0, 0, 0},
      {"Cyrix: 80 is 8 + 8, 70 means nothing", Cyrix, {0x00708001, 0, 0, 0}, 8, 8, 0, 0},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakeProcessor Processor(
        {{0, VendorLeaf(Case.Vendor == Cyrix ? "CyrixInstead" : "GenuineIntel", 2)}, {2, Case.Leaf2}});
    IdentifyCPU();
    EXPECT_EQ(CPU.L1CodeCache, Case.L1Code);
    EXPECT_EQ(CPU.L1DataCache, Case.L1Data);
    EXPECT_EQ(CPU.L2Cache, Case.L2);
    EXPECT_EQ(CPU.L3Cache, Case.L3);
  }
}

TEST(ReadCacheDescriptors, QueriesOnceMoreForEveryFurtherRound) {
  TFakeProcessor Processor({{0, VendorLeaf("GenuineIntel", 2)}});
  // The second round's low byte (0x0C) is a round count, not a descriptor.
  Processor.Leaf2Answers = {{0x00003002, 0, 0, 0x0000002C}, {0x0000440C, 0x00000006, 0, 0}};
  IdentifyCPU();
  EXPECT_EQ(CPU.L1CodeCache, 8);
  EXPECT_EQ(CPU.L1DataCache, 32);
  EXPECT_EQ(CPU.L2Cache, 1024);
}

TEST(ReadExtendedCacheSizes, RulesByVendor) {
  struct {
    const char *Name;
    const char *VendorText;
    std::uint32_t Signature;
    TCPUIDResult Leaf5, Leaf6;
    int L1Code, L1Data, L2;
  } const Cases[] = {
      {"AMD Duron 630 reports its L2 wrongly", "AuthenticAMD", 0x630, {0, 0, 0x40020140, 0x40020140},
       {0, 0, 0x00018140, 0}, 64, 64, 64},
      {"AMD Athlon 642", "AuthenticAMD", 0x642, {0, 0, 0x40020140, 0x40020140}, {0, 0, 0x01008140, 0}, 64, 64,
       256},
      {"VIA C3 Ezra: L2 in the top byte", "CentaurHauls", 0x686, {0, 0, 0x40040120, 0x40040120},
       {0, 0, 0x40040120, 0}, 64, 64, 64},
      {"VIA C3 Nehemiah", "CentaurHauls", 0x698, {0, 0, 0x40040120, 0x40040120}, {0, 0, 0x00404120, 0}, 64, 64,
       64},
      {"Intel: leaf 5 is not read", "GenuineIntel", 0x6F6, {0, 0, 0x40020140, 0x40020140}, {0, 0, 0x08008040, 0},
       0, 0, 2048},
      {"Cyrix: leaf 5 is not read", "CyrixInstead", 0x620, {0, 0, 0x40020140, 0x40020140}, {0, 0, 0x00408040, 0},
       0, 0, 64},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakeProcessor Processor({{0, VendorLeaf(Case.VendorText, 1)},
                              {1, {Case.Signature, 0, 0, 0}},
                              {0x80000000, {0x80000006, 0, 0, 0}},
                              {0x80000005, Case.Leaf5},
                              {0x80000006, Case.Leaf6}});
    IdentifyCPU();
    EXPECT_EQ(CPU.L1CodeCache, Case.L1Code);
    EXPECT_EQ(CPU.L1DataCache, Case.L1Data);
    EXPECT_EQ(CPU.L2Cache, Case.L2);
  }
}

TEST(SelectCPUTarget, GenericClassFromFeaturesAndDesignOverrides) {
  struct {
    TCPUVendor Vendor;
    int Family, Model, BaseModel;
    TCPUFeatureSet Features;
    TCPUTarget Target;
  } const Cases[] = {
      {cvUnknown, 6, 0, 0, FeaturesOf({cfFPU, cfMMX}), RTLReplacement},
      {cvUnknown, 6, 0, 0, FeaturesOf({cfFPU, cfCMOV}), Blended_IA32},
      {cvUnknown, 6, 0, 0, FeaturesOf({cfFPU, cfCMOV, cfMMX}), Blended_MMX},
      {cvUnknown, 6, 0, 0, FeaturesOf({cfSSE}), Blended_SSE},
      {cvUnknown, 6, 0, 0, FeaturesOf({cfSSE2}), Blended_SSE2},
      {cvUnknown, 6, 13, 13, FeaturesOf({cfSSE2}), Blended_SSE2},
      {cvIntel, 6, 14, 14, FeaturesOf({cfSSE2}), Yonah},
      {cvIntel, 6, 13, 13, TCPUFeatureSet{}, Dothan},
      {cvIntel, 15, 0, 0, FeaturesOf({cfFPU, cfCMOV}), Northwood},
      {cvIntel, 15, 1, 1, FeaturesOf({cfSSE2}), Northwood},
      {cvIntel, 15, 5, 5, FeaturesOf({cfSSE2}), Blended_SSE2},
      {cvIntel, 16, 6, 6, FeaturesOf({cfSSE2}), Blended_SSE2},
      {cvAMD, 15, 11, 11, FeaturesOf({cfSSE3}), AMD_64X2},
      {cvAMD, 15, 4, 4, FeaturesOf({cfSSE2, cfSSE3}), AMD_64},
      {cvAMD, 17, 1, 1, FeaturesOf({cfSSE2, cfSSE3}), Blended_SSE2},
      {cvCentaur, 6, 13, 13, FeaturesOf({cfSSE}), Blended_SSE},
  };
  for (const auto &Case : Cases) {
    CPU = TCPUInfo{};
    CPU.Vendor = Case.Vendor;
    CPU.Family = Case.Family;
    CPU.Model = Case.Model;
    CPU.BaseModel = Case.BaseModel;
    CPU.Features = Case.Features;
    SelectCPUTarget();
    EXPECT_STREQ(CPUTargetNames[CPUTarget], CPUTargetNames[Case.Target])
        << CPUVendorNames[Case.Vendor] << " family " << Case.Family << " model " << Case.Model;
  }
}

// The real processor, read once as at program start.
TEST(IdentifyCPU, ThisMachine) {
  InitializeCPUIdentification();
  std::string VendorId;
  int CpuFamily = -1;
  std::ifstream CpuInfo("/proc/cpuinfo");
  for (std::string Line; std::getline(CpuInfo, Line);) {
    const auto Value = [&] { return Line.substr(Line.find(':') + 2); };
    if (VendorId.empty() && Line.rfind("vendor_id", 0) == 0) VendorId = Value();
    if (CpuFamily < 0 && Line.rfind("cpu family", 0) == 0) CpuFamily = std::stoi(Value());
  }
  std::printf("vendor %s, family %d, model %d, L1 %d/%d KB, L2 %d KB, L3 %d KB, features 0x%04X, target %s\n",
              CPUVendorNames[CPU.Vendor], CPU.Family, CPU.Model, CPU.L1CodeCache, CPU.L1DataCache, CPU.L2Cache,
              CPU.L3Cache, CPU.Features.Bits, CPUTargetNames[CPUTarget]);
  // Every x86-64 processor has these.
  EXPECT_TRUE(CPU.Features.Has(cfFPU));
  EXPECT_TRUE(CPU.Features.Has(cfTSC));
  EXPECT_TRUE(CPU.Features.Has(cfSSE2));
  EXPECT_TRUE(CPU.Features.Has(cfLongMode));
  if (!VendorId.empty() && CPU.Vendor != cvUnknown) {
    EXPECT_EQ(VendorId, CPUVendorSignatures[CPU.Vendor]);
  }
  if (CpuFamily >= 0) {
    EXPECT_EQ(CPU.Family, CpuFamily);
  }
}
