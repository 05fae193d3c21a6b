#pragma once
// Register dumps of real processors (leaf -> EAX, EBX, ECX, EDX), as their
// makers document the leaves. Brand strings are set separately.

#include <map>

#include "machine/cpuid/TarvikCPUID.h"

using TRegisterDump = std::map<std::uint32_t, TCPUIDResult>;

// "GenuineIntel" and "AuthenticAMD" in EBX, EDX, ECX.
constexpr std::uint32_t IntelEBX = 0x756E6547, IntelEDX = 0x49656E69, IntelECX = 0x6C65746E;
constexpr std::uint32_t AMDEBX = 0x68747541, AMDEDX = 0x69746E65, AMDECX = 0x444D4163;

// Pentium M 755 (Dothan, stepping 8): no HTT, no extended cache leaves.
inline TRegisterDump PentiumMDothan() {
  return {
      {0x00000000, {0x00000002, IntelEBX, IntelECX, IntelEDX}},
      {0x00000001, {0x000006D8, 0x00000816, 0x00000180, 0xAFE9FBFF}},
      {0x00000002, {0x02B3B001, 0x000000F0, 0x00000000, 0x2C04307D}},
      {0x80000000, {0x80000004, 0, 0, 0}},
  };
}

// Core 2 Duo E6600 (Conroe): two cores, HTT flag set with two logical
// processors per package, one thread per core.
inline TRegisterDump Core2Conroe() {
  return {
      {0x00000000, {0x0000000A, IntelEBX, IntelECX, IntelEDX}},
      {0x00000001, {0x000006F6, 0x00020800, 0x0000E3BD, 0xBFEBFBFF}},
      {0x00000002, {0x05B0B101, 0x005657F0, 0x00000000, 0x2CB43049}},
      {0x00000004, {0x04000121, 0x01C0003F, 0x0000003F, 0x00000001}},
      {0x80000000, {0x80000008, 0, 0, 0}},
      {0x80000001, {0x00000000, 0x00000000, 0x00000001, 0x20100000}},
      {0x80000006, {0x00000000, 0x00000000, 0x10008040, 0x00000000}},
      {0x80000008, {0x00003024, 0x00000000, 0x00000000, 0x00000000}},
  };
}

// Pentium 4 2.80C (Northwood, family 15 model 2 stepping 9) with
// Hyper-Threading: two logical processors, one core. Its leaf 2 names the
// "no L3" descriptor 40 before the L2 descriptor 7B.
inline TRegisterDump Pentium4Northwood() {
  return {
      {0x00000000, {0x00000002, IntelEBX, IntelECX, IntelEDX}},
      {0x00000001, {0x00000F29, 0x00020809, 0x00004400, 0xBFEBFBFF}},
      {0x00000002, {0x665B5001, 0x00000000, 0x00000000, 0x007B7040}},
      {0x80000000, {0x80000004, 0, 0, 0}},
  };
}

// Pentium D 940 (Presler, family 15 model 6 stepping 2).
inline TRegisterDump PentiumDPresler() {
  return {
      {0x00000000, {0x00000006, IntelEBX, IntelECX, IntelEDX}},
      {0x00000001, {0x00000F62, 0x00020800, 0x0000E43D, 0xBFEBFBFF}},
      {0x00000002, {0x605B5101, 0x00000000, 0x00000000, 0x007D7040}},
      {0x00000004, {0x04000121, 0x01C0003F, 0x0000001F, 0x00000000}},
      {0x80000000, {0x80000008, 0, 0, 0}},
      {0x80000001, {0x00000000, 0x00000000, 0x00000000, 0x20100000}},
      {0x80000006, {0x00000000, 0x00000000, 0x08006040, 0x00000000}},
      {0x80000008, {0x00003028, 0x00000000, 0x00000000, 0x00000000}},
  };
}

// Athlon 64 X2 4800+ (Toledo, base model 11, extended model 2), two cores.
inline TRegisterDump Athlon64X2Toledo() {
  return {
      {0x00000000, {0x00000001, AMDEBX, AMDECX, AMDEDX}},
      {0x00000001, {0x00020FB1, 0x00020800, 0x00000001, 0x178BFBFF}},
      {0x80000000, {0x80000018, AMDEBX, AMDECX, AMDEDX}},
      {0x80000001, {0x00020FB1, 0x00000000, 0x00000003, 0xEBD3FBFF}},
      {0x80000005, {0xFF08FF08, 0xFF20FF20, 0x40020140, 0x40020140}},
      {0x80000006, {0x00000000, 0x42004200, 0x04008140, 0x00000000}},
      {0x80000008, {0x00003028, 0x00000000, 0x00000001, 0x00000000}},
  };
}

// Phenom X4 9850 (family 15 + extended family 1 = 16).
inline TRegisterDump PhenomX4() {
  return {
      {0x00000000, {0x00000005, AMDEBX, AMDECX, AMDEDX}},
      {0x00000001, {0x00100F23, 0x00040800, 0x00802009, 0x178BFBFF}},
      {0x80000000, {0x8000001A, AMDEBX, AMDECX, AMDEDX}},
      {0x80000001, {0x00100F23, 0x00000000, 0x000007FF, 0xEFD3FBFF}},
      {0x80000005, {0xFF30FF10, 0xFF30FF20, 0x40020140, 0x40020140}},
      {0x80000006, {0x20800000, 0x42004200, 0x02008140, 0x0010A140}},
      {0x80000008, {0x00003030, 0x00000000, 0x00002003, 0x00000000}},
  };
}

// Hygon Dhyana ("HygonGenuine", family 24): a vendor text not in the table.
inline TRegisterDump HygonDhyana() {
  return {
      {0x00000000, {0x0000000D, 0x6F677948, 0x656E6975, 0x6E65476E}},
      {0x00000001, {0x00900F01, 0x00100800, 0x7ED8320B, 0x178BFBFF}},
      {0x80000000, {0x8000001F, 0, 0, 0}},
      {0x80000001, {0x00900F01, 0x00000000, 0x35C233FF, 0x2FD3FBFF}},
      {0x80000005, {0xFF40FF40, 0xFF40FF40, 0x20080140, 0x40040140}},
      {0x80000006, {0x26006400, 0x66006400, 0x02006140, 0x00808140}},
  };
}
