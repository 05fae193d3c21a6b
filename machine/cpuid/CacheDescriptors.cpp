// Cache sizes: the descriptor bytes of leaf 2 and the extended leaves
// 0x80000005 and 0x80000006.

#include "machine/cpuid/TarvikCPUID.h"

namespace {

bool CyrixLike() { return CPU.Vendor == cvCyrix || CPU.Vendor == cvNSC; }

// Applies one descriptor byte; a byte not known here changes nothing.
void DecodeDescriptor(std::uint8_t Descriptor) {
  switch (Descriptor) {
    // Level-1 instruction cache (0x70: a trace cache, except on Cyrix designs).
    case 0x06: CPU.L1CodeCache = 8; break;
    case 0x08: CPU.L1CodeCache = 16; break;
    case 0x30: CPU.L1CodeCache = 32; break;
    case 0x71: CPU.L1CodeCache = 16; break;
    case 0x72: CPU.L1CodeCache = 32; break;
    case 0x70:
      if (!CyrixLike()) CPU.L1CodeCache = 12;
      break;
    // Level-1 data cache.
    case 0x0A: CPU.L1DataCache = 8; break;
    case 0x0C: CPU.L1DataCache = 16; break;
    case 0x2C: CPU.L1DataCache = 32; break;
    case 0x60: CPU.L1DataCache = 16; break;
    case 0x66: CPU.L1DataCache = 8; break;
    case 0x67: CPU.L1DataCache = 16; break;
    case 0x68: CPU.L1DataCache = 32; break;
    // Level-2 cache.
    case 0x39: case 0x3B: case 0x41: case 0x79: CPU.L2Cache = 128; break;
    case 0x3C: case 0x42: case 0x7A: case 0x82: CPU.L2Cache = 256; break;
    case 0x43: case 0x7B: case 0x7F: case 0x83: case 0x86: CPU.L2Cache = 512; break;
    case 0x44: case 0x78: case 0x7C: case 0x84: case 0x87: CPU.L2Cache = 1024; break;
    case 0x45: case 0x7D: case 0x85: CPU.L2Cache = 2048; break;
    // Level-3 cache.
    case 0x22: CPU.L3Cache = 512; break;
    case 0x23: CPU.L3Cache = 1024; break;
    case 0x25: CPU.L3Cache = 2048; break;
    case 0x29: CPU.L3Cache = 4096; break;
    // No level-3 cache (when a level-2 cache is known).
    case 0x40:
      if (CPU.L2Cache != 0) CPU.L3Cache = 0;
      break;
    // Cyrix: a unified 16 KB level-1 cache, counted as 8 + 8.
    case 0x80:
      if (CyrixLike()) {
        CPU.L1CodeCache = 8;
        CPU.L1DataCache = 8;
      }
      break;
    default: break;
  }
}

void DecodeRegister(std::uint32_t Value, int FirstByte) {
  for (int Byte = FirstByte; Byte < 4; ++Byte) DecodeDescriptor(static_cast<std::uint8_t>(Value >> (8 * Byte)));
}

}  // namespace

void ReadCacheDescriptors() {
  TCPUIDResult R = ExecuteCPUID(2);
  const unsigned Rounds = R.EAX & 0xFF;
  for (unsigned Round = 1; Round <= Rounds; ++Round) {
    // The low byte of EAX is the round count, never a descriptor.
    DecodeRegister(R.EAX, 1);
    DecodeRegister(R.EBX, 0);
    DecodeRegister(R.ECX, 0);
    DecodeRegister(R.EDX, 0);
    if (Round < Rounds) R = ExecuteCPUID(2);
  }
}

void ReadExtendedCacheSizes() {
  const TCPUIDResult L1 = ExecuteCPUID(0x80000005);
  if (CPU.Vendor != cvCyrix && CPU.Vendor != cvIntel) {
    CPU.L1CodeCache = L1.EDX >> 24;
    CPU.L1DataCache = L1.ECX >> 24;
  }
  const TCPUIDResult L2 = ExecuteCPUID(0x80000006);
  if (CPU.Vendor == cvAMD && (CPU.Signature & 0xFFF) == 0x630)
    CPU.L2Cache = 64;  // Duron rev. A0 reports its 64 KB wrongly
  else if (CPU.Vendor == cvCentaur && CPU.Family == 6 && (CPU.Model == 7 || CPU.Model == 8))
    CPU.L2Cache = L2.ECX >> 24;
  else
    CPU.L2Cache = L2.ECX >> 16;
}
