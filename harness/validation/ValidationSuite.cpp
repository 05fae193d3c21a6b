#include "harness/validation/ValidationSuite.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/contract/Sign.h"
#include "harness/context/RunProgress.h"
#include "harness/sandbox/LoadedRunner.h"
#include "harness/strings/Random.h"
#include "candidates/loaded/LoadedCandidate.h"
#include "platform/CallingContract.h"
#include "platform/CandidateCall.h"
#include "platform/FaultGuard.h"
#include "platform/MirroredMemory.h"

namespace {

constexpr int SelfCompareRandomIterations = 2000;
constexpr int GrowingPairIterations = 2000;
constexpr int RampSize = 256;
// Sub-test 13 in pieces: B6 (0..2) times B5 (0..5) times B4 (0..7).
constexpr int SelfCompareParts = 144;

// Where a sub-test builds its strings: pages the harness writes and the
// candidate sees read-only (a write to its strings faults), one spare page
// each for the two growing texts of sub-test 15.
constexpr std::size_t StringPages = 4;
constexpr std::size_t SecondTextSlot = 8192;

thread_local std::unique_ptr<TMirroredMemory> StringMemory;
thread_local pid_t StringMemoryProcess = 0;
// From a byte the harness writes to the same byte as the candidate sees it.
thread_local std::ptrdiff_t ReadOnlyOffset = 0;

// The pages are shared between their two views, and so with a child
// process that inherited them: a child (a validation worker) makes its own.
unsigned char *Strings() {
  if (!StringMemory || StringMemoryProcess != getpid()) {
    StringMemory = std::make_unique<TMirroredMemory>(StringPages);
    StringMemoryProcess = getpid();
    ReadOnlyOffset = StringMemory->ReadOnly(StringMemory->Writable()) -
                     reinterpret_cast<const char *>(StringMemory->Writable());
  }
  return StringMemory->Writable();
}

inline const char *ForCandidate(const unsigned char *P) { return reinterpret_cast<const char *>(P) + ReadOnlyOffset; }

// While a piece records (ValidatePieceRecorded): the results the routine
// gave, their digest and the sign of the last.
struct TRecord {
  std::uint64_t Calls = 0;
  std::uint64_t Digest = ValidationDigestStart;
  int Last = 0;
};
thread_local TRecord *Recording = nullptr;

// While a run listens for Stop (ValidateRoutine with a channel): the
// request is heard between sub-tests and between chunks of a long
// sub-test's calls (a few hundred at most), never between two calls of one
// chunk; what the routine is given does not change.
thread_local const TRunProgress *Listening = nullptr;

inline void HearStop() {
  if (Listening != nullptr) Listening->ThrowIfStopped();
}

// While sub-test 13 runs for ValidateRoutine with a watcher: told each
// part passed, as piece 12 + Part.
thread_local const TPieceDone *PartDone = nullptr;

inline int Recorded(int Result) {
  if (Recording) {
    ++Recording->Calls;
    Recording->Last = Sign(Result);
    Recording->Digest = ValidationDigestStep(Recording->Digest, Recording->Last);
  }
  return Result;
}

// One check: the reference first, then the candidate, on the same strings,
// the candidate through the call site that checks its registers.
inline bool Check(TStrCompFunction Routine, const unsigned char *P1, const unsigned char *P2) {
  const int Expected = Sign(ReferenceStrComp(reinterpret_cast<const char *>(P1), reinterpret_cast<const char *>(P2)));
  return Expected == Sign(Recorded(CallCandidate(Routine, ForCandidate(P1), ForCandidate(P2))));
}

inline bool SelfCheck(TStrCompFunction Routine, const unsigned char *P) {
  const char *A = ForCandidate(P);
  return Recorded(CallCandidate(Routine, A, A)) == 0;
}

// The replay: the reference's answer for the calls before the last
// recorded one, the recorded sign for that one, and the wrong answer for
// any call after it (a routine stopped there by a fault or a breach).
thread_local std::uint64_t ReplayCalls = 0, ReplayNext = 0;
thread_local int ReplayLast = 0;

int STRCOMP_CALL ReplayedRoutine(const char *P1, const char *P2) {
  const std::uint64_t Call = ReplayNext++;
  const int Right = Sign(ReferenceStrComp(P1, P2));
  if (Call + 1 < ReplayCalls) return Right;
  if (Call + 1 == ReplayCalls) return ReplayLast;
  return Right == 0 ? 1 : -Right;
}

// Two adjacent ramp buffers, S2 directly behind S1, and one spare byte behind
// S2's terminator, in the string pages.
struct TRampPair {
  unsigned char *Bytes = Strings();
  unsigned char *S1() { return Bytes; }
  unsigned char *S2() { return Bytes + RampSize; }
};

void FillRamp(unsigned char *S) {
  S[0] = 65;
  for (int K = 1; K <= 254; ++K) S[K] = static_cast<unsigned char>(K);
  S[255] = 0;
}

void FillRampPair(TRampPair &Pair) {
  FillRamp(Pair.S1());
  FillRamp(Pair.S2());
  Pair.Bytes[2 * RampSize] = 0;
}

// Runs one sub-test's body under the fault guard; a sub-test whose
// candidate left the calling contract's state changed, or wrote anywhere
// above its return address, fails.
template <class TBody>
bool Guarded(TBody &&Body) {
  bool Passed = false;
  HearStop();
  try {
    RunGuarded([&] { Passed = Body(); });
  } catch (const ERunStopped &) {
    // The guard has put the contract's state back; the canaries too.
    CandidateCall::FrameWrites(true);
    throw;
  }
  const bool ContractKept = CheckAndRestoreCallingContract().empty();
  const bool FrameKept = CandidateCall::FrameWrites(true).empty();
  return Passed && ContractKept && FrameKept;
}

// A growing text handed over as a zero-terminated string: its bytes, the
// terminator and one spare readable byte behind it. It grows on the heap
// between calls of the candidate, through the library's memory moves: the
// direction flag is cleared first. The candidate gets a copy in the string
// pages, in its slot at the heap storage's offset within 64 bytes, so the
// address it sees moves with the storage as the heap moves it.
class TGrowingText {
 public:
  TGrowingText(const char *Initial, std::size_t Slot)
      : Bytes(Initial, Initial + std::strlen(Initial)), Slot(Slot) {
    Bytes.push_back(0);
    Bytes.push_back(0);
  }
  const unsigned char *Chars() const {
    ClearDirectionFlag();
    unsigned char *Copy = Strings() + Slot + (reinterpret_cast<std::uintptr_t>(Bytes.data()) & 63);
    std::memcpy(Copy, Bytes.data(), Bytes.size());
    return Copy;
  }
  void Append(unsigned char C) {
    ClearDirectionFlag();
    Bytes.insert(Bytes.end() - 2, C);
  }
  void Prepend(unsigned char C) {
    ClearDirectionFlag();
    Bytes.insert(Bytes.begin(), C);
  }

 private:
  std::vector<unsigned char> Bytes;
  std::size_t Slot;
};

}  // namespace

int ReferenceStrComp(const char *P1, const char *P2) {
  if (P1 == P2) return 0;
  const unsigned char *A = reinterpret_cast<const unsigned char *>(P1);
  const unsigned char *B = reinterpret_cast<const unsigned char *>(P2);
  for (int I = 0;; ++I)
    if (A[I] != B[I] || A[I] == 0) return static_cast<int>(A[I]) - static_cast<int>(B[I]);
}

bool ValidateShortStrings(TStrCompFunction Routine) {
  static const unsigned char Cases[6][4] = {
      {0, 0, 0, 0}, {0, 0, 82, 0}, {82, 0, 0, 0}, {65, 0, 65, 0}, {97, 0, 65, 0}, {65, 0, 97, 0}};
  unsigned char *Buffer = Strings();
  Buffer[4] = 0;
  return Guarded([&] {
    for (const auto &Bytes : Cases) {
      std::memcpy(Buffer, Bytes, 4);
      if (!Check(Routine, Buffer, Buffer + 2)) return false;
    }
    return true;
  });
}

bool ValidateTwoCharStrings(TStrCompFunction Routine) {
  static const unsigned char Cases[6][6] = {{65, 66, 0, 65, 66, 0}, {65, 98, 0, 65, 66, 0},
                                            {90, 98, 0, 65, 66, 0}, {65, 0, 0, 65, 66, 0},
                                            {65, 98, 0, 65, 0, 0},  {65, 66, 0, 65, 98, 0}};
  unsigned char *Buffer = Strings();
  Buffer[6] = 0;
  return Guarded([&] {
    for (const auto &Bytes : Cases) {
      std::memcpy(Buffer, Bytes, 6);
      if (!Check(Routine, Buffer, Buffer + 3)) return false;
    }
    return true;
  });
}

bool ValidateRandomByte(TStrCompFunction Routine, std::uint32_t &Seed) {
  TRampPair Ramp;
  FillRampPair(Ramp);
  unsigned char *S1 = Ramp.S1();
  unsigned char *S2 = Ramp.S2();
  return Guarded([&] {
    for (int P = 0; P <= 254; ++P) {
      const unsigned char Kept = S2[P];
      S2[P] = static_cast<unsigned char>(RandomBelow(Seed, 255));
      if (!Check(Routine, S1, S2)) return false;
      S2[P] = Kept;
    }
    return true;
  });
}

namespace {
// Sub-tests 4 and 5: S1[Pos] through every value, then, S1[Pos] staying at
// 255, S2[Pos] through every value.
bool ValidateOneByte(TStrCompFunction Routine, int Pos) {
  TRampPair Ramp;
  FillRampPair(Ramp);
  unsigned char *S1 = Ramp.S1();
  unsigned char *S2 = Ramp.S2();
  return Guarded([&] {
    for (int V = 0; V <= 255; ++V) {
      S1[Pos] = static_cast<unsigned char>(V);
      if (!Check(Routine, S1, S2)) return false;
    }
    for (int V = 0; V <= 255; ++V) {
      S2[Pos] = static_cast<unsigned char>(V);
      if (!Check(Routine, S1, S2)) return false;
    }
    return true;
  });
}
}  // namespace

bool ValidateFirstByte(TStrCompFunction Routine) { return ValidateOneByte(Routine, 0); }

bool ValidateSecondByte(TStrCompFunction Routine) { return ValidateOneByte(Routine, 1); }

bool ValidateFirstBytePairs(TStrCompFunction Routine) {
  TRampPair Ramp;
  FillRampPair(Ramp);
  unsigned char *S1 = Ramp.S1();
  unsigned char *S2 = Ramp.S2();
  return Guarded([&] {
    for (int A = 0; A <= 255; ++A, HearStop())
      for (int B = 0; B <= 255; ++B) {
        S1[0] = static_cast<unsigned char>(A);
        S2[0] = static_cast<unsigned char>(B);
        if (!Check(Routine, S1, S2)) return false;
      }
    return true;
  });
}

bool ValidateByteWindow(TStrCompFunction Routine, int K) {
  TRampPair Ramp;
  FillRampPair(Ramp);
  unsigned char *S1 = Ramp.S1();
  unsigned char *S2 = Ramp.S2();
  return Guarded([&] {
    for (int A = 0; A <= 25; ++A)
      for (int B = 25; B <= 50; ++B)
        for (int C = 50; C <= 75; ++C, HearStop())
          for (int D = 75; D <= 100; ++D) {
            S1[K] = static_cast<unsigned char>(A);
            S2[K] = static_cast<unsigned char>(B);
            S1[K + 1] = static_cast<unsigned char>(C);
            S2[K + 1] = static_cast<unsigned char>(D);
            if (!Check(Routine, S1, S2)) return false;
          }
    return true;
  });
}

bool ValidateDeepWindow(TStrCompFunction Routine) {
  TRampPair Ramp;
  FillRampPair(Ramp);
  unsigned char *S1 = Ramp.S1();
  unsigned char *S2 = Ramp.S2();
  return Guarded([&] {
    for (int A = 0; A <= 7; ++A)
      for (int B = 5; B <= 10; ++B)
        for (int C = 50; C <= 55; ++C)
          for (int D = 75; D <= 80; ++D)
            for (int E = 110; E <= 125; ++E, HearStop())
              for (int F = 125; F <= 175; ++F) {
                S1[5] = static_cast<unsigned char>(A);
                S2[5] = static_cast<unsigned char>(B);
                S1[6] = static_cast<unsigned char>(C);
                S2[6] = static_cast<unsigned char>(D);
                S1[7] = static_cast<unsigned char>(E);
                S2[7] = static_cast<unsigned char>(F);
                if (!Check(Routine, S1, S2)) return false;
              }
    return true;
  });
}

namespace {
// Sub-test 13 for (B6 * 6 + B5) * 8 + B4 in First .. Last.
bool ValidateSelfCompareParts(TStrCompFunction Routine, int First, int Last) {
  unsigned char *S = Strings();
  FillRamp(S);
  S[RampSize] = 0;
  return Guarded([&] {
    for (int Part = First; Part <= Last; ++Part) {
      const int B6 = Part / 48, B5 = Part / 8 % 6, B4 = Part % 8;
      for (int B3 = 0; B3 <= 11; ++B3)
        for (int B2 = 0; B2 <= 13; ++B2)
          for (int B1 = 0; B1 <= 17; ++B1, HearStop())
            for (int B0 = 0; B0 <= 255; ++B0) {
              S[6] = static_cast<unsigned char>(B6);
              S[5] = static_cast<unsigned char>(B5);
              S[4] = static_cast<unsigned char>(B4);
              S[3] = static_cast<unsigned char>(B3);
              S[2] = static_cast<unsigned char>(B2);
              S[1] = static_cast<unsigned char>(B1);
              S[0] = static_cast<unsigned char>(B0);
              if (!SelfCheck(Routine, S)) return false;
            }
      if (PartDone != nullptr && *PartDone) (*PartDone)(12 + Part);
    }
    return true;
  });
}
}  // namespace

bool ValidateSelfCompare(TStrCompFunction Routine) {
  return ValidateSelfCompareParts(Routine, 0, SelfCompareParts - 1);
}

bool ValidateSelfCompareRandom(TStrCompFunction Routine, std::uint32_t &Seed) {
  TGrowingText T("", 0);
  return Guarded([&] {
    for (int I = 0; I < SelfCompareRandomIterations; ++I) {
      if (I % 64 == 0) HearStop();
      if (!SelfCheck(Routine, T.Chars())) return false;
      T.Append(static_cast<unsigned char>(RandomBelow(Seed, 255)));
    }
    return true;
  });
}

bool ValidateGrowingPair(TStrCompFunction Routine, std::uint32_t &Seed) {
  TGrowingText T1("x", 0);
  TGrowingText T2("y", SecondTextSlot);
  return Guarded([&] {
    for (int I = 1; I <= GrowingPairIterations; ++I) {
      if (I % 64 == 0) HearStop();
      if (!Check(Routine, T1.Chars(), T2.Chars())) return false;
      const unsigned char C = static_cast<unsigned char>(RandomBelow(Seed, 255));
      if (I % 2 != 0) {
        T1.Append(C);
        T2.Append(C);
      } else {
        T1.Prepend(C);
        T2.Prepend(C);
      }
    }
    return true;
  });
}

namespace {

// The fifteen sub-tests in order, up to the first that fails; Done hears
// each piece passed (sub-test 13 part by part).
bool RunSubTests(TStrCompFunction Routine, std::uint32_t &Seed, const TPieceDone &Done) {
  const std::function<bool()> SubTests[] = {
      [&] { return ValidateShortStrings(Routine); },
      [&] { return ValidateTwoCharStrings(Routine); },
      [&] { return ValidateRandomByte(Routine, Seed); },
      [&] { return ValidateFirstByte(Routine); },
      [&] { return ValidateSecondByte(Routine); },
      [&] { return ValidateFirstBytePairs(Routine); },
      [&] { return ValidateByteWindow(Routine, 0); },
      [&] { return ValidateByteWindow(Routine, 1); },
      [&] { return ValidateByteWindow(Routine, 2); },
      [&] { return ValidateByteWindow(Routine, 3); },
      [&] { return ValidateByteWindow(Routine, 4); },
      [&] { return ValidateDeepWindow(Routine); },
      [&] {
        const TPieceDone *Was = PartDone;
        PartDone = &Done;
        try {
          const bool Passed = ValidateSelfCompare(Routine);
          PartDone = Was;
          return Passed;
        } catch (...) {
          PartDone = Was;
          throw;
        }
      },
      [&] { return ValidateSelfCompareRandom(Routine, Seed); },
      [&] { return ValidateGrowingPair(Routine, Seed); },
  };
  int Piece = 0;
  for (const std::function<bool()> &SubTest : SubTests) {
    if (!SubTest()) return false;
    // Sub-test 13 told its parts itself.
    Piece = Piece == 12 ? 12 + SelfCompareParts : Piece + 1;
    if (Done && Piece != 12 + SelfCompareParts) Done(Piece - 1);
  }
  return true;
}

}  // namespace

bool RunValidationSuite(TStrCompFunction Routine, std::uint32_t &Seed) { return RunSubTests(Routine, Seed, {}); }

int SubTestOfPiece(int Piece) {
  if (Piece < 12) return Piece + 1;
  if (Piece < 12 + SelfCompareParts) return 13;
  return Piece - SelfCompareParts + 2;
}

TValidationResult ValidateRoutine(TStrCompFunction Routine, std::uint32_t Start, const TRunProgress *Stop,
                                  const TPieceDone &PieceDone) {
  if (const int Copy = SandboxedCopyOf(Routine); Copy >= 0)
    return LoadedRunner().Validate(Copy, Start, Stop, PieceDone);
  TValidationResult Result;
  std::uint32_t Seed = Start;
  struct TListening {
    explicit TListening(const TRunProgress *Stop) : Was(Listening) { Listening = Stop; }
    ~TListening() { Listening = Was; }
    const TRunProgress *Was;
  } const Heard(Stop);
  try {
    Result.Passed = RunSubTests(Routine, Seed, PieceDone);
  } catch (const ECandidateFailure &) {
    // A fault, a system call, no return, a broken contract or a write to
    // its strings: the candidate's doing, its verdict.
    Result.Passed = false;
  }
  Result.End = Seed;
  return Result;
}

namespace {

bool RunPiece(TStrCompFunction Routine, int Piece, std::uint32_t &Seed) {
  if (Piece >= 12 && Piece < 12 + SelfCompareParts) return ValidateSelfCompareParts(Routine, Piece - 12, Piece - 12);
  switch (Piece) {
    case 0: return ValidateShortStrings(Routine);
    case 1: return ValidateTwoCharStrings(Routine);
    case 2: return ValidateRandomByte(Routine, Seed);
    case 3: return ValidateFirstByte(Routine);
    case 4: return ValidateSecondByte(Routine);
    case 5: return ValidateFirstBytePairs(Routine);
    case 11: return ValidateDeepWindow(Routine);
    case 12 + SelfCompareParts: return ValidateSelfCompareRandom(Routine, Seed);
    case 13 + SelfCompareParts: return ValidateGrowingPair(Routine, Seed);
    default: return ValidateByteWindow(Routine, Piece - 6);
  }
}

int STRCOMP_CALL ReferenceRoutine(const char *P1, const char *P2) { return ReferenceStrComp(P1, P2); }

// The reference's facts of each piece, by piece and the state it starts
// from (pieces that draw nothing share one entry).
std::mutex ReferenceLock;
std::map<std::pair<int, std::uint32_t>, TValidationFacts> ReferenceFacts;

bool PieceDraws(int Piece) { return Piece == 2 || Piece >= 12 + SelfCompareParts; }

}  // namespace

TValidationPieceWork ValidationPieceWork(int Piece) {
  if (Piece >= 12 && Piece < 12 + SelfCompareParts) {
    // A string ends early where B6, B5 or B4 is 0, else at the ramp's end.
    const int Part = Piece - 12;
    const std::uint64_t Calls = 12 * 14 * 18 * 256;
    return {Calls, Calls * (Part / 48 == 0 || Part / 8 % 6 == 0 || Part % 8 == 0 ? 8 : RampSize)};
  }
  switch (Piece) {
    case 0:
    case 1: return {6, 64};
    case 2: return {255, 255 * RampSize};
    case 3:
    case 4: return {512, 512 * RampSize};
    case 5: return {65536, 65536 * 4 + 256 * RampSize};
    case 11: return {1410048, 1410048 * 10};
    case 12 + SelfCompareParts:
    case 13 + SelfCompareParts: return {2000, 2000 * 2048};
    default: return {456976, 456976 * 8};
  }
}

TValidationFacts ValidatePieceRecorded(TStrCompFunction Routine, int Piece, std::uint32_t Start) {
  TRecord Record;
  TValidationFacts Facts;
  std::uint32_t Seed = Start;
  Recording = &Record;
  try {
    Facts.Passed = RunPiece(Routine, Piece, Seed);
  } catch (const ECandidateFailure &) {
    Facts.Passed = false;
  } catch (...) {
    Recording = nullptr;
    throw;
  }
  Recording = nullptr;
  Facts.End = Seed;
  Facts.Calls = Record.Calls;
  Facts.Digest = Record.Digest;
  Facts.Last = Record.Last;
  return Facts;
}

TValidationFacts ReferenceValidationPiece(int Piece, std::uint32_t Start) {
  const std::pair<int, std::uint32_t> Key(Piece, PieceDraws(Piece) ? Start : 0);
  // Held while the reference runs: copies validated at once ask for the
  // same pieces, and the first one's run serves them all.
  const std::lock_guard<std::mutex> Hold(ReferenceLock);
  const auto Found = ReferenceFacts.find(Key);
  if (Found != ReferenceFacts.end()) {
    TValidationFacts Facts = Found->second;
    if (!PieceDraws(Piece)) Facts.End = Start;
    return Facts;
  }
  const TValidationFacts Facts = ValidatePieceRecorded(ReferenceRoutine, Piece, Start);
  // Pieces that draw get a new start at every entry: keep the cache small.
  if (ReferenceFacts.size() > 4096) ReferenceFacts.clear();
  ReferenceFacts[Key] = Facts;
  return Facts;
}

TValidationFacts ReplayValidationPiece(int Piece, std::uint32_t Start, std::uint64_t Calls, int Last,
                                       std::uint64_t &Asked) {
  ReplayCalls = Calls;
  ReplayLast = Last;
  ReplayNext = 0;
  TValidationFacts Facts = ValidatePieceRecorded(ReplayedRoutine, Piece, Start);
  Asked = ReplayNext;
  return Facts;
}
