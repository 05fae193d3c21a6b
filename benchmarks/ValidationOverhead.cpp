// Prints how much time the validation suite adds to the calls it makes: the
// suite's sub-tests 6 to 13 (all but a few thousand of its calls) on entry 0
// against plain loops of our own making the same calls on the same inputs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "candidates/table/CandidateTable.h"
#include "harness/validation/ValidationSuite.h"

namespace {

// Writes to a volatile must be carried out, which keeps the compiler from dropping the results of
// the timed calls.
volatile int Sink;

unsigned char S1[257], S2[257];

// Gives a string of 255 characters: 65, then each byte equal to its index up to 254, then two
// zeros. Two untouched ramps compare equal up to index 255.
void Ramp(unsigned char *S) {
  S[0] = 65;
  for (int K = 1; K <= 254; ++K) S[K] = static_cast<unsigned char>(K);
  S[255] = 0;
  S[256] = 0;
}

inline void Pair(TStrCompFunction F) {
  const char *A = reinterpret_cast<const char *>(S1), *B = reinterpret_cast<const char *>(S2);
  Sink = ReferenceStrComp(A, B);
  Sink = F(A, B);
}

void PlainLoops(TStrCompFunction F) {
  Ramp(S1), Ramp(S2);
  // 65,536 pairs; where A equals B and is not 0, the comparison runs on to the terminator.
  for (int A = 0; A <= 255; ++A)
    for (int B = 0; B <= 255; ++B) S1[0] = A, S2[0] = B, Pair(F);
  for (int K = 0; K <= 4; ++K) {
    // The ramps are rebuilt because the window before left its last values in bytes K and K + 1.
    // Each window makes 26^4 = 456,976 pairs.
    Ramp(S1), Ramp(S2);
    for (int A = 0; A <= 25; ++A)
      for (int B = 25; B <= 50; ++B)
        for (int C = 50; C <= 75; ++C)
          for (int D = 75; D <= 100; ++D) S1[K] = A, S2[K] = B, S1[K + 1] = C, S2[K + 1] = D, Pair(F);
  }
  Ramp(S1), Ramp(S2);
  // Byte 6 differs in each pair (50 to 55 against 75 to 80), so the order is settled there at the
  // latest.
  for (int A = 0; A <= 7; ++A)
    for (int B = 5; B <= 10; ++B)
      for (int C = 50; C <= 55; ++C)
        for (int D = 75; D <= 80; ++D)
          for (int E = 110; E <= 125; ++E)
            for (int G = 125; G <= 175; ++G)
              S1[5] = A, S2[5] = B, S1[6] = C, S2[6] = D, S1[7] = E, S2[7] = G, Pair(F);
  Ramp(S1);
  const char *S = reinterpret_cast<const char *>(S1);
  // 111,476,736 calls without the reference, each ending at the first zero byte: B0 = 65 with B1 =
  // 0 stops at index 1.
  for (int B6 = 0; B6 <= 2; ++B6)
    for (int B5 = 0; B5 <= 5; ++B5)
      for (int B4 = 0; B4 <= 7; ++B4)
        for (int B3 = 0; B3 <= 11; ++B3)
          for (int B2 = 0; B2 <= 13; ++B2)
            for (int B1 = 0; B1 <= 17; ++B1)
              for (int B0 = 0; B0 <= 255; ++B0) {
                S1[6] = B6, S1[5] = B5, S1[4] = B4, S1[3] = B3, S1[2] = B2, S1[1] = B1, S1[0] = B0;
                Sink = F(S, S);
              }
}

// The && chain stops at the first failing sub-test, so a failed suite's time covers fewer calls
// and its ratio means nothing.
bool SuiteLoops(TStrCompFunction F) {
  return ValidateFirstBytePairs(F) && ValidateByteWindow(F, 0) && ValidateByteWindow(F, 1) &&
         ValidateByteWindow(F, 2) && ValidateByteWindow(F, 3) && ValidateByteWindow(F, 4) && ValidateDeepWindow(F) &&
         ValidateSelfCompare(F);
}

template <class TBody>
double Seconds(TBody Body) {
  const auto Start = std::chrono::steady_clock::now();
  Body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  const int Entry = argc > 1 ? std::atoi(argv[1]) : 0;
  // The range is checked before the table is indexed; an argument that is no number becomes 0
  // through atoi and selects entry 0.
  if (Entry < 0 || Entry >= EntryCount) return 1;
  const TStrCompFunction Routine = CandidateTable[Entry].Routine;
  if (Routine == nullptr) return 1;
  std::vector<double> Suite, Plain;
  // Suite and plain loops alternate, so a slow drift of the machine's speed touches both.
  for (int Round = 0; Round < 3; ++Round) {
    Suite.push_back(Seconds([Routine] {
      if (!SuiteLoops(Routine)) std::puts("suite failed");
    }));
    Plain.push_back(Seconds([Routine] { PlainLoops(Routine); }));
  }
  std::printf("%s: suite %.2f s, plain loops %.2f s (medians of 3), ratio %.3f\n", CandidateTable[Entry].Name,
              Median(Suite), Median(Plain), Median(Suite) / Median(Plain));
  return 0;
}
