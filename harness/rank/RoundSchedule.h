#pragma once
// The order of a ranking's timed samples. A round times every entry's parts
// (its workloads, or the slices they are cut into) once each. The candidates
// come in a fresh random order every round; the copies of one candidate come
// back to back, and for each part the candidate's copies follow each other
// directly, in a random order too, so copies are compared within a few
// milliseconds and no copy is always first after a change of candidate.
//
//   TRoundScheduler Schedule(CopyGroups(EntryCount), PartCount, RankOrderSeed);
//   for (const TRoundSlot &Slot : Schedule.NextRound()) ...time Slot.Entry's part Slot.Part...
//
// The order depends only on the groups, the part count, the seed and the
// rounds made before (and the entries dropped): the same in every run.

#include <cstdint>
#include <vector>

#include "harness/rank/RankRandom.h"

struct TRoundSlot {
  int Entry;
  int Part;
};

// The list's entries in groups of CopiesPerCandidate consecutive entries
// (one candidate's copies a..d); a last short group keeps what is left.
std::vector<std::vector<int>> CopyGroups(int EntryCount);

class TRoundScheduler {
 public:
  // Groups: the entries of each candidate; Parts: the samples every entry
  // takes per round (>= 1).
  TRoundScheduler(std::vector<std::vector<int>> Groups, int Parts, std::uint32_t Seed);

  // The slots of the next round.
  std::vector<TRoundSlot> NextRound();

  // Leaves the entry out of the rounds that follow (it failed).
  void Drop(int Entry);

  // Leaves the entry out of the rounds that follow while Resting (its place
  // is settled), or takes it in again. The order of the others' slots is
  // drawn as before: a resting entry only leaves its slots out.
  void Rest(int Entry, bool Resting);

  // Takes resting entries in every Rounds-th round all the same (from the
  // first round on; 0: never), so that their samples go on spanning the
  // run.
  void SampleRestingEvery(int Rounds);

  // With Spread, a round takes the (candidate, part) pairs in one random
  // order, so an entry's parts fall at moments apart across the round
  // rather than one after another; a part's copies stay back to back.
  // Samples taken a few milliseconds apart share the processor's speed
  // level of that moment, so parts spread over the round see more levels.
  void SpreadParts(bool Spread);

 private:
  std::vector<std::vector<int>> Groups;
  std::vector<int> Resting;
  int Parts;
  int RestingEvery = 0;
  bool Spread = false;
  long Made = 0;  // rounds drawn so far
  TRankRandom Draw;
};
