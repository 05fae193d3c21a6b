/*
 * Turns the reference's signs into one affine step for each J, chains these into a repeat's step
 * and squares that up to the full count.
 */
#include "harness/benchmark/TimedDigest.h"

#include "base/contract/Sign.h"
#include "harness/strings/BenchStrings.h"
#include "harness/validation/ValidationSuite.h"

TDigestStep Then(const TDigestStep &First, const TDigestStep &Next) {
  // Next(First(D)) = (D * a + b) * c + d.
  return {First.Scale * Next.Scale, First.Add * Next.Scale + Next.Add};
}

TDigestStep Repeated(const TDigestStep &Step, std::uint64_t Times) {
  TDigestStep Result;  // the identity
  TDigestStep Power = Step;
  // Times = 5 (binary 101) takes Power at 1 and 4 steps; Times = 0 leaves the identity.
  for (; Times != 0; Times >>= 1) {
    // Powers of one step commute: the order they are taken in is free.
    if (Times & 1) Result = Then(Result, Power);
    Power = Then(Power, Power);
  }
  return Result;
}

std::vector<std::uint32_t> ReferenceRows(const TWorkloadShape &Workload) {
  std::vector<std::uint32_t> Rows;
  const int Pairs = Workload.KLast - Workload.KFirst + 1;
  for (int J = Workload.JFirst; J <= Workload.JLast; ++J) {
    std::uint32_t Row = 0;
    for (int K = Workload.KFirst; K <= Workload.KLast; ++K) {
      const char *A = Workload.Entries[J].Chars(), *B = Workload.Entries[K].Chars();
      const auto Left = static_cast<std::uint32_t>(Pairs - (K - Workload.KFirst));
      // Unsigned wraparound stands in for negative signs: Left 3 with sign -1 adds 2^32 - 3.
      Row += Left * static_cast<std::uint32_t>(Sign(ReferenceStrComp(A, B)));
      Row -= static_cast<std::uint32_t>(Sign(ReferenceStrComp(B, A)));
    }
    Rows.push_back(Row);
  }
  return Rows;
}

TDigestStep DigestOfRepeat(const std::vector<std::uint32_t> &Rows, std::uint32_t Key) {
  TDigestStep Step;
  // Row order matters: with key 3, rows 5 then 7 give Scale 9, Add 5 * 3 + 7 = 22.
  for (const std::uint32_t Row : Rows) Step = Then(Step, {Key, Row});
  return Step;
}
