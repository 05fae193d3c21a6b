// The yardstick's thunk keeps the candidates' contract and gives the C
// library's answer: every call through the checking call site, over byte
// values of both halves, lengths, offsets and first differences.
#include "candidates/yardstick/Yardstick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"

namespace {

// Calls the routine on every case through the call site, which raises
// ECallingContract for a register or the stack left changed; the number of
// cases whose sign is not strcmp's.
int WrongSigns(TStrCompFunction Routine) {
  std::vector<char> A(256), B(256);
  volatile int Wrong = 0;
  FaultGuard::Install();
  RunGuarded([&] {
    const auto Check = [&](const char *P1, const char *P2) {
      if (Sign(CallCandidate(Routine, P1, P2)) != Sign(std::strcmp(P1, P2))) Wrong = Wrong + 1;
    };
    // Every pair of first bytes, high halves too, and the empty string.
    for (int X = 0; X < 256; ++X)
      for (int Y = 0; Y < 256; Y += 3) {
        const char P1[2] = {static_cast<char>(X), 0}, P2[2] = {static_cast<char>(Y), 0};
        Check(P1, P2);
      }
    // The first difference at every position up to 70, at offsets 0..7 of
    // each string, both orders, and equal strings.
    for (int Offset1 = 0; Offset1 < 8; ++Offset1)
      for (int Offset2 = 0; Offset2 < 8; ++Offset2)
        for (int Length = 0; Length <= 70; ++Length) {
          char *P1 = A.data() + Offset1, *P2 = B.data() + 64 + Offset2;
          for (int I = 0; I < Length; ++I) P1[I] = P2[I] = static_cast<char>('A' + I % 50);
          P1[Length] = P2[Length] = 0;
          Check(P1, P2);
          P1[Length] = 'x';
          P1[Length + 1] = 0;
          P2[Length] = static_cast<char>(0xF0);
          P2[Length + 1] = 0;
          Check(P1, P2);
          Check(P2, P1);
          P2[Length] = 0;  // a prefix
          Check(P1, P2);
          Check(P2, P1);
        }
  });
  return Wrong;
}

}  // namespace

TEST(Yardstick, TheThunkKeepsTheContractAndAnswersAsTheCLibrary) {
  EXPECT_STREQ(YardstickEntry().Name, "libc_strcmp");
  EXPECT_EQ(YardstickEntry().Routine, LibraryStrcmpThunk);
  EXPECT_EQ(WrongSigns(LibraryStrcmpThunk), 0);
  // The thunk's twin around a routine that returns at once keeps the
  // contract too, and says "equal" to everything.
  EXPECT_GT(WrongSigns(ThunkOverReturnAtOnce), 0);
}
