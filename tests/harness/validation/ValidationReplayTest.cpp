// The program validates a loaded routine piece by piece: a pass must bring
// the reference's results, and a failure is decided from two facts of its
// worker (results given, the last one's sign) by running the piece again
// against the reference: the replay must give the verdict and generator
// state of the run itself, for routines that fail in every way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/contract/Sign.h"
#include "candidates/table/CandidateTable.h"
#include "harness/validation/ValidationSuite.h"
#include "tests/support/FaultyRoutines.h"

namespace {

// Wrong once a string is longer than 40 bytes: fails a later sub-test,
// after draws of the generator.
int STRCOMP_CALL WrongPastForty(const char *P1, const char *P2) {
  const int Right = Sign(ReferenceStrComp(P1, P2));
  return std::strlen(P1) > 40 && Right != 0 ? -Right : Right;
}

// Faults where the first strings differ at byte 3 or later.
int STRCOMP_CALL FaultsLate(const char *P1, const char *P2) {
  std::size_t I = 0;
  while (P1[I] != 0 && P1[I] == P2[I]) ++I;
  if (I >= 3) return *static_cast<volatile const int *>(nullptr);
  return static_cast<unsigned char>(P1[I]) - static_cast<unsigned char>(P2[I]);
}

}  // namespace

TEST(ValidationPieces, InOrderTheyAreTheSuiteAndTheReferenceDigestsARightRun) {
  // Pieces run one after another from a state give the suite's verdict and
  // state; a routine that passes a piece brings the reference's facts; a
  // failing piece replays to the same state from its two facts.
  const struct {
    const char *What;
    TStrCompFunction Routine;
  } Cases[] = {
      {"a correct routine", CandidateTable[4].Routine},
      {"wrong past 40 bytes", WrongPastForty},
      {"a fault at the first call", ReadsAddressZero},
      {"a fault later", FaultsLate},
  };
  for (const auto &Case : Cases)
    for (const std::uint32_t Start : {0u, 4321u}) {
      SCOPED_TRACE(Case.What);
      // The correct routine's run is long; one start shows it.
      if (Case.Routine == CandidateTable[4].Routine && Start != 0) continue;
      const TValidationResult Whole = ValidateRoutine(Case.Routine, Start);
      std::uint32_t Seed = Start;
      bool Passed = true;
      for (int Piece = 0; Piece < ValidationPieceCount && Passed; ++Piece) {
        const TValidationFacts Facts = ValidatePieceRecorded(Case.Routine, Piece, Seed);
        const TValidationFacts Reference = ReferenceValidationPiece(Piece, Seed);
        ASSERT_TRUE(Reference.Passed);
        if (Facts.Passed) {
          EXPECT_EQ(Facts.Calls, Reference.Calls);
          EXPECT_EQ(Facts.Digest, Reference.Digest);
          EXPECT_EQ(Facts.End, Reference.End);
          Seed = Facts.End;
          continue;
        }
        EXPECT_NE(Facts.Digest, Reference.Digest);
        std::uint64_t Asked = 0;
        const TValidationFacts Earned = ReplayValidationPiece(Piece, Seed, Facts.Calls, Facts.Last, Asked);
        EXPECT_FALSE(Earned.Passed);
        EXPECT_EQ(Earned.End, Facts.End);
        EXPECT_TRUE(Asked == Facts.Calls || Asked == Facts.Calls + 1);
        Seed = Earned.End;
        Passed = false;
      }
      EXPECT_EQ(Passed, Whole.Passed);
      EXPECT_EQ(Seed, Whole.End);
    }
  // A failure claimed past a piece's last call replays as a pass that asked
  // for fewer results than claimed: the program refuses such a claim.
  std::uint64_t Asked = 0;
  const TValidationFacts Beyond = ReplayValidationPiece(0, 0, std::uint64_t(1) << 40, -1, Asked);
  EXPECT_TRUE(Beyond.Passed);
  EXPECT_LT(Asked, std::uint64_t(1) << 40);
}
