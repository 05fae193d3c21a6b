/*
 * Draws the slots of each round from one generator whose state carries over, so a round depends on
 * those before it. CopyGroups makes the groups, and NextRound shuffles groups, parts and copies on
 * working copies. Drop shrinks the stored groups and so changes later draws, while Rest only
 * filters slots after the shuffles.
 */
#include "harness/rank/RoundSchedule.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "candidates/table/CandidateTable.h"

std::vector<std::vector<int>> CopyGroups(int EntryCount) {
  std::vector<std::vector<int>> Groups;
  // With four copies per candidate, 10 entries give 0..3, 4..7 and the short group 8..9; a count
  // of 0 gives no groups.
  for (int First = 0; First < EntryCount; First += CopiesPerCandidate) {
    std::vector<int> Group;
    for (int Entry = First; Entry < std::min(EntryCount, First + CopiesPerCandidate); ++Entry)
      Group.push_back(Entry);
    Groups.push_back(std::move(Group));
  }
  return Groups;
}

TRoundScheduler::TRoundScheduler(std::vector<std::vector<int>> EntryGroups, int PartCount, std::uint32_t Seed)
    : Groups(std::move(EntryGroups)), Parts(PartCount), Draw(Seed) {
  if (Parts < 1) throw std::invalid_argument("A round needs at least one part per entry");
}

std::vector<TRoundSlot> TRoundScheduler::NextRound() {
  std::vector<std::uint32_t> GroupOrder(Groups.size());
  std::iota(GroupOrder.begin(), GroupOrder.end(), 0u);
  RankShuffle(GroupOrder.data(), static_cast<std::uint32_t>(GroupOrder.size()), Draw);
  std::vector<int> PartOrder(Parts);
  std::vector<TRoundSlot> Slots;
  // The test for 0 comes first, so the modulo never divides by 0 and Made advances only while a
  // period is set. With 3, counts 0, 3 and 6 take resting entries.
  const bool RestingToo = RestingEvery > 0 && Made++ % RestingEvery == 0;
  // Each group's copies, shuffled again for each of its parts.
  std::vector<std::vector<int>> CopiesOf = Groups;
  const auto Take = [&](std::uint32_t G, int Part) {
    std::vector<int> &Copies = CopiesOf[G];
    // Resting copies are shuffled too, which keeps the draws the same whoever rests.
    RankShuffle(Copies.data(), static_cast<std::uint32_t>(Copies.size()), Draw);
    for (const int Entry : Copies)
      if (RestingToo || std::find(Resting.begin(), Resting.end(), Entry) == Resting.end())
        Slots.push_back({Entry, Part});
  };
  // The (group, part) pairs of a spread round, in one random order.
  std::vector<std::pair<std::uint32_t, int>> Pairs;
  for (const std::uint32_t G : GroupOrder) {
    if (Groups[G].empty()) continue;
    // Starting from 0, 1, 2 again makes the order independent of the previous group's.
    std::iota(PartOrder.begin(), PartOrder.end(), 0);
    RankShuffle(PartOrder.data(), static_cast<std::uint32_t>(Parts), Draw);
    for (const int Part : PartOrder) {
      if (Spread)
        Pairs.emplace_back(G, Part);
      else
        Take(G, Part);
    }
  }
  RankShuffle(Pairs.data(), static_cast<std::uint32_t>(Pairs.size()), Draw);
  for (const auto &[G, Part] : Pairs) Take(G, Part);
  return Slots;
}

void TRoundScheduler::Drop(int Entry) {
  // An emptied group stays in place and NextRound skips it.
  for (std::vector<int> &Group : Groups) Group.erase(std::remove(Group.begin(), Group.end(), Entry), Group.end());
}

void TRoundScheduler::Rest(int Entry, bool Rests) {
  // Erasing first keeps an entry listed at most once.
  Resting.erase(std::remove(Resting.begin(), Resting.end(), Entry), Resting.end());
  if (Rests) Resting.push_back(Entry);
}

void TRoundScheduler::SampleRestingEvery(int Rounds) {
  if (Rounds < 0) throw std::invalid_argument("Resting entries come back every 0 or more rounds");
  RestingEvery = Rounds;
}

void TRoundScheduler::SpreadParts(bool SpreadThem) { Spread = SpreadThem; }
