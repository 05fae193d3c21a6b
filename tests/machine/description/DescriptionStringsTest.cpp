#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "machine/description/OSVersion.h"
#include "tests/machine/FakeClock.h"
#include "tests/machine/FakeProcessor.h"
#include "tests/machine/ProcessorDumps.h"

namespace {

// The clock of every description here: 1995.04 MHz.
class CPUDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override { TFakeClock::MeasureAs(1995.04e6); }
  void TearDown() override { ForgetProcessorClock(); }
};

TRegisterDump WithoutBrand(TRegisterDump Dump) {
  Dump[0x80000000].EAX = 0x80000001;
  return Dump;
}

// The same processor with Cores cores per package (leaf 4, EAX bits 31..26).
TRegisterDump WithCores(TRegisterDump Dump, std::uint32_t Cores) {
  Dump[4].EAX = (Dump[4].EAX & 0x03FFFFFF) | ((Cores - 1) << 26);
  return Dump;
}

}  // namespace

TEST_F(CPUDescriptionTest, IdentificationNameAndBrand) {
  TAffinityLimit OneProcessor(1);
  struct {
    const char *Name;
    TRegisterDump Dump;
    const char *Brand;
    const char *Expected;
  } const Cases[] = {
      {"family 15 prints three and two digits", Pentium4Northwood(),
       "              Intel(R) Pentium(R) 4 CPU 2.80GHz",
       "Intel(R) Pentium(R) 4 CPU 2.80GHz (GenuineIntel, type 0, family 00F, model 02, stepping 9), 1995.0 MHz"},
      {"other families print one digit", PentiumMDothan(), "\t  Intel(R) Pentium(R) M processor 1.60GHz  ",
       "Intel(R) Pentium(R) M processor 1.60GHz   (GenuineIntel, type 0, family 6, model D, stepping 8), 1995.0 MHz"},
      {"no brand string: the model table", WithoutBrand(PentiumMDothan()), nullptr,
       "Intel Pentium M [Dothan] (GenuineIntel, type 0, family 6, model D, stepping 8), 1995.0 MHz"},
      {"no brand string, not in the table", WithoutBrand(Core2Conroe()), nullptr,
       "GenuineIntel, type 0, family 6, model F, stepping 6, 1995.0 MHz"},
      {"extended family shows in the leading digits", WithoutBrand(PhenomX4()), nullptr,
       "AuthenticAMD, type 0, family 01F, model 02, stepping 3, 1995.0 MHz"},
      {"extended model shows in the leading digit", WithoutBrand(Athlon64X2Toledo()), nullptr,
       "AuthenticAMD, type 0, family 00F, model 2B, stepping 1, 1995.0 MHz"},
      {"no leaf 1", {{0, {0, IntelEBX, IntelECX, IntelEDX}}}, nullptr, ", 1995.0 MHz"},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakeProcessor Processor(Case.Dump);
    if (Case.Brand != nullptr) Processor.SetBrand(Case.Brand);
    EXPECT_EQ(CPUDescription(), Case.Expected);
  }
}

TEST_F(CPUDescriptionTest, TypeBitsAndOverDriveSignature) {
  TAffinityLimit OneProcessor(1);
  TFakeProcessor Processor(WithoutBrand(PentiumMDothan()));
  Processor.Leaves[1].EAX = 0x1652;
  EXPECT_EQ(CPUDescription(),
            "Intel Pentium II [Deschutes] (GenuineIntel, type 1, family 6, model 5, stepping 2), 1995.0 MHz");
}

TEST_F(CPUDescriptionTest, ProcessorCountsText) {
  struct {
    const char *Name;
    TRegisterDump Dump;
    unsigned Processors;
    const char *Ending;
  } const Cases[] = {
      {"two threads on one core", WithoutBrand(Pentium4Northwood()), 2, " MHz, 2 logical CPUs, 1 physical CPUs"},
      {"two cores", WithoutBrand(Core2Conroe()), 2, " MHz, 2 CPU cores, 1 physical CPUs"},
      {"two packages", WithoutBrand(PentiumMDothan()), 2, " MHz, 2 physical CPUs"},
      {"two CPUs of a four-core package", WithCores(WithoutBrand(Core2Conroe()), 4), 2,
       " MHz, 2 CPU cores, 1 physical CPUs"},
      {"one processor", WithoutBrand(Pentium4Northwood()), 1, " MHz"},
  };
  SKIP_WITHOUT_TWO_CPUS();
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TAffinityLimit Limit(Case.Processors);
    ASSERT_TRUE(Limit.Available) << "needs " << Case.Processors << " processors in the affinity set";
    TFakeProcessor Processor(Case.Dump);
    Processor.ApicIds = {0, 1};
    const std::string Text = CPUDescription();
    const std::string Ending = Case.Ending;
    ASSERT_GE(Text.size(), Ending.size()) << Text;
    EXPECT_EQ(Text.substr(Text.size() - Ending.size()), Ending) << Text;
  }
}

TEST_F(CPUDescriptionTest, ClockUsesTheLocaleDecimalSeparator) {
  TAffinityLimit OneProcessor(1);
  TFakeProcessor Processor(WithoutBrand(Core2Conroe()));
  EXPECT_NE(CPUDescription().find(", 1995.0 MHz"), std::string::npos);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locale de_DE.UTF-8 missing: run scripts/setup.sh";
  const std::string Text = CPUDescription();
  std::setlocale(LC_ALL, "C");
  EXPECT_NE(Text.find(", 1995,0 MHz"), std::string::npos) << Text;
}

TEST(ProcessorModelName, ExactMatchOnVendorFamilyAndModel) {
  EXPECT_EQ(ProcessorModelName("GenuineIntel", 4, 0), "Intel 486 DX");
  EXPECT_EQ(ProcessorModelName("GenuineIntel", 5, 8), "Intel Mobile Pentium MMX");
  EXPECT_EQ(ProcessorModelName("GenuineIntel", 6, 13), "Intel Pentium M [Dothan]");
  EXPECT_EQ(ProcessorModelName("GenuineIntel", 15, 4), "Pentium 4 [Prescott]");
  EXPECT_EQ(ProcessorModelName("AuthenticAMD", 5, 13), "AMD K6-2+ / K6-III+");
  EXPECT_EQ(ProcessorModelName("AuthenticAMD", 6, 10), "AMD Athlon [Barton]");
  EXPECT_EQ(ProcessorModelName("AuthenticAMD", 15, 5), "AMD Athlon 64 FX / Opteron");
  EXPECT_EQ(ProcessorModelName("GenuineIntel", 6, 14), "");
  EXPECT_EQ(ProcessorModelName("AuthenticAMD", 6, 13), "");
  EXPECT_EQ(ProcessorModelName("AuthenticAMD", 31, 4), "");
  EXPECT_EQ(ProcessorModelName("CentaurHauls", 6, 1), "");
}

TEST(CPUInstructionSets, VendorAndSSEWords) {
  const TCPUInfo Saved = CPU;
  CPU = TCPUInfo{};
  EXPECT_EQ(CPUInstructionSets(), "Unknown");
  CPU.Vendor = cvIntel;
  for (TCPUFeature F : {cfFPU, cfMMX, cfSSE, cfSSE2, cfSSE3, cf3DNow, cfLongMode}) CPU.Features.Include(F);
  EXPECT_EQ(CPUInstructionSets(), "Intel MMX SSE SSE2 SSE3");
  CPU.Vendor = cvAMD;
  CPU.Features.Exclude(cfSSE);
  EXPECT_EQ(CPUInstructionSets(), "AMD MMX SSE2 SSE3");
  CPU = Saved;
}

TEST(OSDescription, LinuxForm) {
  TOSVersionRecord Version;
  Version.ProductName = "Debian GNU/Linux 12 (bookworm)";
  Version.Major = 6;
  Version.Minor = 1;
  Version.Build = 0;
  Version.ServicePack = "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)";
  EXPECT_EQ(OSDescriptionOf(Version),
            "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)");
  Version.ServicePack.clear();
  EXPECT_EQ(OSDescriptionOf(Version), "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) ");
}

TEST(OSDescription, ThisMachine) {
  const std::string Text = OSDescription();
  std::printf("%s\n", Text.c_str());
  EXPECT_NE(Text.find(" (Linux."), std::string::npos);
}

TEST(CompilerTexts, OneWordAndFixedSettings) {
  const std::string Name = CompilerName();
  EXPECT_FALSE(Name.empty());
  EXPECT_EQ(Name.find(' '), std::string::npos);
  EXPECT_EQ(Name, "GCC" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                      std::to_string(__GNUC_PATCHLEVEL__));
  EXPECT_EQ(CompilerSettings(), "R- Q- O+");
}

// The value of the first line of /proc/cpuinfo that starts with Key.
std::string CpuInfo(const std::string &Key) {
  std::ifstream In("/proc/cpuinfo");
  for (std::string Line; std::getline(In, Line);)
    if (Line.rfind(Key, 0) == 0 && Line.find(':') != std::string::npos) {
      const size_t Value = Line.find_first_not_of(' ', Line.find(':') + 1);
      return Value == std::string::npos ? std::string() : Line.substr(Value);
    }
  return std::string();
}

// The texts this machine gets, as the results files' header lines show
// them, checked against what the kernel says about the processor.
TEST(Descriptions, ThisMachine) {
  InitializeCPUIdentification();
  const std::string Description = CPUDescription();
  const std::string InstructionSets = CPUInstructionSets();
  std::printf("CPUDescription: %s\nCPUInstructionSets: %s\nCPUTarget: %s\nOSDescription: %s\n"
              "CompilerName: %s\nProgramVersion: %s\n",
              Description.c_str(), InstructionSets.c_str(), CPUTargetNames[CPUTarget], OSDescription().c_str(),
              CompilerName().c_str(), ProgramVersion().c_str());
  const std::string Brand = CpuInfo("model name");
  const std::string VendorId = CpuInfo("vendor_id");
  ASSERT_FALSE(VendorId.empty()) << "no vendor_id in /proc/cpuinfo";
  if (!Brand.empty()) {
    EXPECT_EQ(Description.rfind(Brand + " (" + VendorId + ", type ", 0), 0u) << Description;
  }
  EXPECT_NE(Description.find(" MHz"), std::string::npos);
  const char *Vendor = VendorId == "GenuineIntel" ? "Intel " : VendorId == "AuthenticAMD" ? "AMD " : "";
  EXPECT_EQ(InstructionSets.rfind(Vendor, 0), 0u) << InstructionSets;
  // Every processor that runs x86-64 Linux has these.
  EXPECT_NE(InstructionSets.find(" MMX SSE SSE2"), std::string::npos) << InstructionSets;
  EXPECT_EQ(Description.find(", 0 "), std::string::npos) << Description;
}
