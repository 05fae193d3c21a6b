/*
 * Checks the order in which a round visits its slots, each slot being one entry timed on one part.
 * Entries come in groups of up to four copies of a candidate, and the scheduler draws a new order
 * of groups and copies for each round from its seed. The tests first establish that a round is
 * complete and keeps copies together, then that the order changes yet can be repeated, and finally
 * what dropping, resting and spreading do to it.
 */
#include "harness/rank/RoundSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

// Where each candidate's slots begin and end in a round: its slots must
// form one run, its copies following each other for every part.
void ExpectCopiesBackToBack(const std::vector<TRoundSlot> &Round, int CopiesPerGroup) {
  std::map<int, std::pair<size_t, size_t>> Span;  // group -> first, last slot
  // The first pass only notes each group's first and last slot. The second walks everything
  // between them, so a slot of another group inside the span fails.
  for (size_t I = 0; I < Round.size(); ++I) {
    const int Group = Round[I].Entry / CopiesPerGroup;
    auto [Found, New] = Span.emplace(Group, std::make_pair(I, I));
    if (!New) Found->second.second = I;
  }
  for (const auto &[Group, FirstLast] : Span) {
    std::set<int> Seen;
    for (size_t I = FirstLast.first; I <= FirstLast.second; ++I) {
      EXPECT_EQ(Round[I].Entry / CopiesPerGroup, Group) << "slot " << I << " breaks candidate " << Group;
      Seen.insert(Round[I].Entry);
    }
    // Every part: the group's copies one after the other.
    const size_t Copies = Seen.size();
    // The step is the number of copies seen, not CopiesPerGroup, so a group with a dropped copy is
    // still checked: with 3 copies and 2 parts its 6 slots are read as two blocks of three.
    for (size_t I = FirstLast.first; I <= FirstLast.second; I += Copies)
      for (size_t K = 1; K < Copies; ++K) EXPECT_EQ(Round[I + K].Part, Round[I].Part) << "slot " << I + K;
  }
}

// The scheduler is taken by reference because each NextRound moves its sequence on; two calls on
// one scheduler give different rounds.
std::vector<std::vector<TRoundSlot>> Rounds(TRoundScheduler &Schedule, int Count) {
  std::vector<std::vector<TRoundSlot>> Result;
  for (int I = 0; I < Count; ++I) Result.push_back(Schedule.NextRound());
  return Result;
}

bool SameOrder(const std::vector<TRoundSlot> &A, const std::vector<TRoundSlot> &B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I].Entry != B[I].Entry || A[I].Part != B[I].Part) return false;
  return true;
}

}  // namespace

TEST(RoundSchedule, CopyGroupsAreFoursOfConsecutiveEntries) {
  const std::vector<std::vector<int>> Groups = CopyGroups(68);
  ASSERT_EQ(Groups.size(), 17u);
  EXPECT_EQ(Groups[0], (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Groups[16], (std::vector<int>{64, 65, 66, 67}));
  EXPECT_EQ(CopyGroups(6).back(), (std::vector<int>{4, 5}));
}

TEST(RoundSchedule, EveryEntryTakesEveryPartOnceARoundWithItsCopiesBackToBack) {
  // 6 entries leave a last group of only two copies, and {4, 1} is the smallest round: one group
  // and one part.
  const struct {
    int Entries, Parts;
  } Cases[] = {{64, 10}, {68, 3}, {4, 1}, {6, 2}};
  for (const auto &Case : Cases) {
    TRoundScheduler Schedule(CopyGroups(Case.Entries), Case.Parts, 7);
    for (const std::vector<TRoundSlot> &Round : Rounds(Schedule, 5)) {
      // A multiset, so that a slot given twice counts 2 and fails just as a missing one does.
      std::multiset<std::pair<int, int>> Slots;
      for (const TRoundSlot &Slot : Round) Slots.insert({Slot.Entry, Slot.Part});
      ASSERT_EQ(Round.size(), static_cast<size_t>(Case.Entries * Case.Parts));
      for (int Entry = 0; Entry < Case.Entries; ++Entry)
        for (int Part = 0; Part < Case.Parts; ++Part) EXPECT_EQ(Slots.count({Entry, Part}), 1u) << Entry << "/" << Part;
      ExpectCopiesBackToBack(Round, 4);
    }
  }
}

TEST(RoundSchedule, TheOrderIsFreshEveryRoundAndTheSameForTheSameSeed) {
  // A and B share a seed and must agree round for round; C differs in the seed alone.
  TRoundScheduler A(CopyGroups(64), 3, 1), B(CopyGroups(64), 3, 1), C(CopyGroups(64), 3, 2);
  const auto RoundsA = Rounds(A, 20), RoundsB = Rounds(B, 20), RoundsC = Rounds(C, 20);
  std::set<int> FirstCandidates, FirstCopies;
  for (int I = 0; I < 20; ++I) {
    EXPECT_TRUE(SameOrder(RoundsA[I], RoundsB[I])) << "round " << I;
    EXPECT_FALSE(SameOrder(RoundsA[I], RoundsC[I])) << "round " << I;
    if (I > 0) {
      EXPECT_FALSE(SameOrder(RoundsA[I], RoundsA[I - 1])) << "round " << I;
    }
    FirstCandidates.insert(RoundsA[I][0].Entry / 4);
    FirstCopies.insert(RoundsA[I][0].Entry % 4);
  }
  // Neither a candidate nor a copy comes first every time.
  EXPECT_GT(FirstCandidates.size(), 5u);
  EXPECT_GT(FirstCopies.size(), 2u);
}

TEST(RoundSchedule, ADroppedEntryIsLeftOutOfLaterRounds) {
  TRoundScheduler Schedule(CopyGroups(8), 2, 3);
  Schedule.Drop(5);
  const std::vector<TRoundSlot> Round = Schedule.NextRound();
  // 8 entries with 2 parts make 16 slots, less the 2 of entry 5.
  EXPECT_EQ(Round.size(), 14u);
  for (const TRoundSlot &Slot : Round) EXPECT_NE(Slot.Entry, 5);
  ExpectCopiesBackToBack(Round, 4);
  EXPECT_THROW(TRoundScheduler(CopyGroups(4), 0, 1), std::invalid_argument);
}

TEST(RoundSchedule, SpreadPartsScatterACandidatesPartsOverTheRoundAndKeepItsCopiesBackToBack) {
  TRoundScheduler Schedule(CopyGroups(64), 10, 7);
  Schedule.SpreadParts(true);
  // Entry 9 is a copy of candidate 2 (9 / 4), which is left with three copies; a round then has 63
  // x 10 = 630 slots.
  Schedule.Rest(9, true);
  int Interleaved = 0;
  for (const std::vector<TRoundSlot> &Round : Rounds(Schedule, 5)) {
    std::multiset<std::pair<int, int>> Slots;
    for (const TRoundSlot &Slot : Round) Slots.insert({Slot.Entry, Slot.Part});
    ASSERT_EQ(Round.size(), 63u * 10u);
    for (int Entry = 0; Entry < 64; ++Entry)
      for (int Part = 0; Part < 10; ++Part) EXPECT_EQ(Slots.count({Entry, Part}), Entry == 9 ? 0u : 1u);
    // Each part's copies stand together; a candidate's parts do not.
    for (size_t I = 0; I < Round.size();) {
      // End stops at the first slot of another candidate or part. As a candidate takes each part
      // once a round, the run is exactly its copies: 3 for candidate 2, otherwise 4.
      size_t End = I;
      while (End < Round.size() && Round[End].Entry / 4 == Round[I].Entry / 4 && Round[End].Part == Round[I].Part) ++End;
      EXPECT_EQ(End - I, Round[I].Entry / 4 == 2 ? 3u : 4u) << "slot " << I;
      I = End;
    }
    // Four slots back lies in an earlier block, so with parts spread nearly every slot counts: up
    // to 626 a round, 3130 in five, against the 1575 asked for below.
    for (size_t I = 4; I < Round.size(); ++I) Interleaved += Round[I].Entry / 4 != Round[I - 4].Entry / 4;
  }
  // Without spreading, a candidate's 40 slots follow each other: a change
  // of candidate four slots back happens at most 4 times in 40.
  EXPECT_GT(Interleaved, 5 * 630 / 2);
}
