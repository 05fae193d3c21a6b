#pragma once
// The cases of the deep validation, group by group, each group one
// dimension that a routine's path can depend on. A case is plain data
// (DeepCase.h), made from its group and index alone: any case can be made
// again on its own, in another process too.
//
//   for (const auto &Group : DeepGroups(DeepRandomPairCount))
//     for (int I = 0; I < Group->Count(); ++I) { Group->Make(I, Case); ... }
//
// The dimensions and the groups that meet them:
//   - each string's offset in its 16-byte block, chosen independently for
//     P1 and P2: "block offsets" (all 16 × 16 pairs, at several lengths
//     and first differences), "page ends" (P1 at every length 0..47 and P2
//     0..15 bytes longer, both against the page end: all 16 × 16 pairs there);
//   - its offset in its 64-byte line and its page, near the start or the end
//     of the page, each string alone or both: "lines and pages" (21 × 21
//     page offsets from 0, 1, 15 .. 4094, 4095, strings crossing lines and
//     pages), "page ends" (one string against its page end or page start,
//     the other anywhere in its line);
//   - which string lies higher, overlap, distances that share the low 12 or
//     16 address bits: "address relations" (P2 - P1 = ±k·4096, ±k·65536,
//     those plus 1, 15, 16, 64; one string inside the other at every shift,
//     over runs of one byte and the pattern, the same pointer);
//   - lengths on a logarithmic grid from 0 past 2^20 (2^k - 1, 2^k, 2^k + 1,
//     3·2^(k-1)), at five mutual alignments, against page ends and starts:
//     "lengths" (a stack that grows with the length faults here);
//   - the first difference in every class of position: "difference
//     positions" (0..130, every lane of 16-byte blocks past unrolled heads,
//     around page and 64 KiB boundaries either string crosses, near the end
//     of strings of 64 KiB and 1 MiB), in six kinds (bit 7 flipped, bit 5
//     flipped, one above, one below, P1 or P2 ending there);
//   - the bytes after each terminator, set by the case: "after the
//     terminator" (at every length class up to 4097, 48 bytes after each
//     terminator, equal for 0..32 bytes and different further on, both ways);
//   - byte-value classes: "byte values" (all 255 × 255 pairs at position 0
//     and at 37 behind high bytes, runs of 0x01, 0x7F, 0x80 and 0xFF in the
//     common prefix);
//   - signals delivered on the candidate's stack: "signals" (short cases run
//     single-stepped, so the kernel writes below the routine's ESP);
//   - "random": the same dimensions drawn at random from DeepRandomSeed
//     (log-uniform lengths up to 2^20, offsets anywhere in 64 KiB, edges,
//     distances, tails, planted differences) for the rest of the budget.
// Every group hands its strings on read-only pages.

#include <memory>
#include <vector>

#include "harness/deep/DeepCase.h"

class TDeepGroup {
 public:
  virtual ~TDeepGroup() = default;
  virtual const char *Name() const = 0;
  virtual int Count() const = 0;
  // Case Index of the group into Case (its buffers reused).
  virtual void Make(int Index, TDeepCase &Case) const = 0;
  // The random group stops when its time is up.
  virtual bool Budgeted() const { return false; }
};

std::vector<std::unique_ptr<TDeepGroup>> DeepGroups(int RandomCases);
