#pragma once
// The digest of a loaded routine's timed calls (RunCheckedWorkloadPairs in
// WorkloadLoop.S), as the program works it out from the reference's signs:
//
//   const std::vector<std::uint32_t> Rows = ReferenceRows(Workload);
//   const TDigestStep Run = DigestOfRepeat(Rows, DigestKey(Number));
//   const std::uint32_t D = Repeated(Run, Repeats * Runs).Apply(Number);
//
// The loop multiplies the digest by the key K before each J and adds each
// pair's P * forward sign - reverse sign, P its pairs left in the J. So
// each J turns D into D * K + R, R the J's row sum (the same for every key),
// one repeat is these steps in turn, D * K^m + S (m its J's), and N repeats
// are that step N times, D * K^(mN) + S * (1 + K^m + ... + K^(m(N - 1))),
// found by squaring in O(log N). A run cut short or a call answered with
// another sign gives another digest (every row sum and the key's powers
// enter it); only a routine that knows the right answers beforehand
// (memoises them) could send the right one without making the calls.

#include <cstdint>
#include <vector>

#include "harness/benchmark/WorkloadLoop.h"

// D -> D * Scale + Add (mod 2^32).
struct TDigestStep {
  std::uint32_t Scale = 1;
  std::uint32_t Add = 0;
  std::uint32_t Apply(std::uint32_t D) const { return D * Scale + Add; }
};

// First this step, then Next.
TDigestStep Then(const TDigestStep &First, const TDigestStep &Next);

// Step done Times times in a row.
TDigestStep Repeated(const TDigestStep &Step, std::uint64_t Times);

// Each J's row sum of the reference's signs, in the loop's order: for each
// J, the sum over its K of P * sign(J, K) - sign(K, J) mod 2^32, P the
// pairs left (KLast - KFirst + 1 for KFirst, down to 1).
std::vector<std::uint32_t> ReferenceRows(const TWorkloadShape &Workload);

// One repeat's step for these row sums and key.
TDigestStep DigestOfRepeat(const std::vector<std::uint32_t> &Rows, std::uint32_t Key);

// The key a request's number gives: 3 mod 8, so its powers mod 2^32 repeat
// only after 2^30 (none is 0 or 1 sooner), whatever the number.
inline std::uint32_t DigestKey(std::uint32_t Number) { return (Number & ~7u) | 3u; }
