// The texts that describe the build, the operating system and the processor.

#include <cstring>

#include "machine/SystemInfoUnit.h"
#include "machine/cpuid/TarvikCPUID.h"
#include "base/text/Format.h"
#include "machine/description/OSVersion.h"

// Clang defines __GNUC__ as well, so its own macro has to be tested first; in the other order a
// Clang build would be reported as GCC.
std::string CompilerName() {
#if defined(__clang__)
  return Format("Clang%d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
  return Format("GCC%d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
  return "C++";
#endif
}

std::string CompilerSettings() { return std::string("R-") + " Q-" + " O+"; }

// Takes the record as an argument, so the wording does not depend on the running system. Kernel
// 6.1.0 of "Debian" with the build text "#1 SMP" gives "Debian (Linux.6.1.0) #1 SMP".
std::string OSDescriptionOf(const TOSVersionRecord &Version) {
  return Version.ProductName + " (Linux." + Format("%d.%d.%d", Version.Major, Version.Minor, Version.Build) +
         ") " + Version.ServicePack;
}

// Nothing is kept between calls: the record is read anew each time, and the error raised when
// uname fails passes through to the caller.
std::string OSDescription() { return OSDescriptionOf(ReadOSVersion()); }

namespace {

struct TModelName {
  const char *Vendor;
  std::uint32_t Family;
  std::uint32_t Model;
  const char *Name;
};

// Rows match on exact equality of all three keys. Family and Model are compared as CPUDescription
// computes them, so a row of family 15 is found only when the extended family and model fields of
// the signature are both zero.
const TModelName ModelNames[] = {
    {"GenuineIntel", 4, 0, "Intel 486 DX"},
    {"GenuineIntel", 4, 1, "Intel 486 DX"},
    {"GenuineIntel", 4, 2, "Intel 486 SX"},
    {"GenuineIntel", 4, 3, "Intel 486 DX/2"},
    {"GenuineIntel", 4, 4, "Intel 486 SL"},
    {"GenuineIntel", 4, 5, "Intel 486 SX/2"},
    {"GenuineIntel", 4, 7, "Intel 486 DX/2-WB"},
    {"GenuineIntel", 4, 8, "Intel 486 DX/4"},
    {"GenuineIntel", 4, 9, "Intel 486 DX/4-WB"},
    {"GenuineIntel", 5, 0, "Intel Pentium"},
    {"GenuineIntel", 5, 1, "Intel Pentium"},
    {"GenuineIntel", 5, 2, "Intel Pentium"},
    {"GenuineIntel", 5, 4, "Intel Pentium MMX"},
    {"GenuineIntel", 5, 7, "Intel Mobile Pentium"},
    {"GenuineIntel", 5, 8, "Intel Mobile Pentium MMX"},
    {"GenuineIntel", 6, 1, "Intel Pentium Pro"},
    {"GenuineIntel", 6, 3, "Intel Pentium II [Klamath]"},
    {"GenuineIntel", 6, 5, "Intel Pentium II [Deschutes]"},
    {"GenuineIntel", 6, 6, "Intel Celeron [Mendocino]"},
    {"GenuineIntel", 6, 7, "Intel Pentium III [Katmai]"},
    {"GenuineIntel", 6, 8, "Intel Pentium III [Coppermine]"},
    {"GenuineIntel", 6, 9, "Intel Pentium M [Banias]"},
    {"GenuineIntel", 6, 10, "Intel Pentium III Xeon"},
    {"GenuineIntel", 6, 11, "Intel Pentium III"},
    {"GenuineIntel", 6, 13, "Intel Pentium M [Dothan]"},
    {"GenuineIntel", 15, 0, "Pentium 4 [Willamette]"},
    {"GenuineIntel", 15, 1, "Pentium 4 [Willamette]"},
    {"GenuineIntel", 15, 2, "Pentium 4 [Northwood]"},
    {"GenuineIntel", 15, 3, "Pentium 4 [Prescott]"},
    {"GenuineIntel", 15, 4, "Pentium 4 [Prescott]"},
    {"AuthenticAMD", 4, 3, "AMD 486 DX/2"},
    {"AuthenticAMD", 4, 7, "AMD 486 DX/2-WB"},
    {"AuthenticAMD", 4, 8, "AMD 486 DX/4"},
    {"AuthenticAMD", 4, 9, "AMD 486 DX/4-WB"},
    {"AuthenticAMD", 4, 14, "AMD Am5x86-WT"},
    {"AuthenticAMD", 4, 15, "AMD Am5x86-WB"},
    {"AuthenticAMD", 5, 0, "AMD K5/SSA5"},
    {"AuthenticAMD", 5, 1, "AMD K5"},
    {"AuthenticAMD", 5, 2, "AMD K5"},
    {"AuthenticAMD", 5, 3, "AMD K5"},
    {"AuthenticAMD", 5, 6, "AMD K6"},
    {"AuthenticAMD", 5, 7, "AMD K6"},
    {"AuthenticAMD", 5, 8, "AMD K6-2"},
    {"AuthenticAMD", 5, 9, "AMD K6-3"},
    {"AuthenticAMD", 5, 13, "AMD K6-2+ / K6-III+"},
    {"AuthenticAMD", 6, 0, "AMD Athlon"},
    {"AuthenticAMD", 6, 1, "AMD Athlon"},
    {"AuthenticAMD", 6, 2, "AMD Athlon"},
    {"AuthenticAMD", 6, 3, "AMD Duron"},
    {"AuthenticAMD", 6, 4, "AMD Athlon [Thunderbird]"},
    {"AuthenticAMD", 6, 6, "AMD Athlon [Palamino]"},
    {"AuthenticAMD", 6, 7, "AMD Duron [Morgan]"},
    {"AuthenticAMD", 6, 8, "AMD Athlon [Thoroughbred]"},
    {"AuthenticAMD", 6, 10, "AMD Athlon [Barton]"},
    {"AuthenticAMD", 15, 4, "AMD Athlon 64"},
    {"AuthenticAMD", 15, 5, "AMD Athlon 64 FX / Opteron"},
};

// Copies the register's bytes in memory order, lowest byte first on x86: 0x756E6547 becomes
// "Genu". The explicit length keeps zero bytes in the string, so the result has four characters
// whatever the value.
std::string RegisterText(std::uint32_t Value) {
  char Bytes[4];
  std::memcpy(Bytes, &Value, 4);
  return std::string(Bytes, 4);
}

// The 48 bytes of leaves 0x80000002 to 0x80000004, up to the first zero byte,
// without leading blanks and control characters.
std::string BrandString() {
  std::string Brand;
  // Needs a processor that offers all three leaves; CPUDescription checks this before the call.
  // Here the registers are joined as EAX, EBX, ECX, EDX, another order than that of the vendor
  // text.
  for (std::uint32_t Leaf = 0x80000002; Leaf <= 0x80000004; ++Leaf) {
    const TCPUIDResult R = ExecuteCPUID(Leaf);
    Brand += RegisterText(R.EAX) + RegisterText(R.EBX) + RegisterText(R.ECX) + RegisterText(R.EDX);
  }
  // RegisterText keeps zero bytes, so the padding is cut off here. A brand that fills all 48 bytes
  // is still measured correctly, because c_str() ends with a zero of its own.
  Brand.resize(std::strlen(Brand.c_str()));
  size_t First = 0;
  while (First < Brand.size() && static_cast<unsigned char>(Brand[First]) <= 32) ++First;
  // For a brand of blanks alone First equals the size, and substr then gives an empty string.
  return Brand.substr(First);
}

// The fewest cores or packages of PerUnit logical processors each that hold
// Logical of them. An affinity set smaller than one package (12 CPUs of a
// 15-core package) still runs on one, never on none.
std::uint32_t UnitsHolding(std::uint32_t Logical, std::uint32_t PerUnit) {
  // Division rounded up: 12 CPUs at 15 per package give 26 / 15 = 1, and 16 give 30 / 15 = 2. A
  // unit size of 0 counts each logical CPU as its own unit, which also avoids dividing by zero.
  return PerUnit == 0 ? Logical : (Logical + PerUnit - 1) / PerUnit;
}

}  // namespace

// Gives an empty string when no row matches; CPUDescription then shows the signature fields
// without a name in front.
std::string ProcessorModelName(const std::string &VendorText, std::uint32_t Family, std::uint32_t Model) {
  for (const TModelName &Entry : ModelNames)
    if (VendorText == Entry.Vendor && Family == Entry.Family && Model == Entry.Model) return Entry.Name;
  return std::string();
}

// Vendor, signature and brand come from fresh queries, not from the global CPU that
// CPUInstructionSets reads. The text is built from the inside out: the signature fields first,
// then a name put in front of them, then the clock and the processor counts behind.
std::string CPUDescription() {
  const TCPUIDResult Leaf0 = ExecuteCPUID(0);
  const std::uint32_t MaxLeaf = Leaf0.EAX;
  // The vendor text is spread over the registers in the order EBX, EDX, ECX. In any other order it
  // would be scrambled, and neither the model table nor the AMD test below would match.
  const std::string VendorText = RegisterText(Leaf0.EBX) + RegisterText(Leaf0.EDX) + RegisterText(Leaf0.ECX);
  const double MHz = ProcessorClockHz() / 1000000;

  std::string Description;
  if (MaxLeaf >= 1) {
    const std::uint32_t Signature = ExecuteCPUID(1).EAX;
    // For the signature 0x6D8 these shifts give type 0, family 6, model 13 and stepping 8, which
    // the model table lists as Dothan for GenuineIntel.
    const std::uint32_t Type = (Signature >> 12) & 0x3;
    std::uint32_t F = (Signature >> 8) & 0xF;
    std::uint32_t M = (Signature >> 4) & 0xF;
    const std::uint32_t Step = Signature & 0xF;
    // Family 15 shows the extended fields as the leading hexadecimal digits.
    if (F == 15) {
      // The fields are set side by side as digits, not summed as for an effective family.
      // Signature 0x100F42 has family 15 and extended family 1, so F becomes 31 and prints as
      // "01F"; its extended model is 0, so M stays 4 and prints as "04".
      F += 16 * ((Signature >> 20) & 0xFF);
      M += 16 * ((Signature >> 16) & 0xF);
      Description = Format("%s, type %.1x, family %.3x, model %.2x, stepping %.1x", VendorText.c_str(), Type, F, M,
                           Step);
    } else {
      Description = Format("%s, type %.1x, family %.1x, model %.1x, stepping %.1x", VendorText.c_str(), Type, F, M,
                           Step);
    }
    // Leaf 0x80000000 returns the highest extended leaf. It must reach the last of the three that
    // BrandString reads; otherwise the name comes from the table.
    if (ExecuteCPUID(0x80000000).EAX >= 0x80000004) {
      Description = Format("%s (%s)", BrandString().c_str(), Description.c_str());
    } else {
      const std::string Name = ProcessorModelName(VendorText, F, M);
      if (!Name.empty()) Description = Format("%s (%s)", Name.c_str(), Description.c_str());
    }
  }

  TProcessorCounts Counts;
  if (VendorText == "AuthenticAMD")
    CountProcessorsAMD(Counts);
  else
    CountProcessorsOther(Counts);

  std::string Extra;
  // With 8 logical CPUs, 2 threads per core and 4 cores per package, the parts are 8 logical CPUs,
  // (8 + 1) / 2 = 4 cores and (8 + 7) / 8 = 1 physical CPU. A single logical CPU adds nothing to
  // the description.
  if (Counts.LogicalCPUs > 1) {
    if (Counts.ThreadsPerCore > 1) Extra += Format(", %d logical CPUs", static_cast<int>(Counts.LogicalCPUs));
    if (Counts.CoresPerPackage > 1)
      Extra += Format(", %d CPU cores", static_cast<int>(UnitsHolding(Counts.LogicalCPUs, Counts.ThreadsPerCore)));
    Extra += Format(", %d physical CPUs", static_cast<int>(UnitsHolding(Counts.LogicalCPUs, Counts.ThreadsPerCore *
                                                                                            Counts.CoresPerPackage)));
  }
  return Format("%s, %.1f MHz%s", Description.c_str(), MHz, Extra.c_str());
}

std::string CPUInstructionSets() {
  // Reads the global CPU, so identification must have run before. The range test keeps a vendor
  // value outside the enumeration from indexing past the name table.
  std::string Text = CPUVendorNames[CPU.Vendor < CPUVendorCount ? CPU.Vendor : cvUnknown];
  if (CPU.Features.Has(cfMMX)) Text += " MMX";
  if (CPU.Features.Has(cfSSE)) Text += " SSE";
  if (CPU.Features.Has(cfSSE2)) Text += " SSE2";
  if (CPU.Features.Has(cfSSE3)) Text += " SSE3";
  return Text;
}
