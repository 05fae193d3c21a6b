/*
 * Hands out positions with predicted generator states and confirms their results strictly in
 * order. Next turns a waiting slot into a running one and Finished closes it, after which Advance
 * may send later slots back to waiting because their start state proved wrong. Known is the state
 * after the first ConfirmedCount positions; predictions are counted from that pair, so the two
 * must change together.
 */
#include "runs/parallel/EntrySchedule.h"

#include "harness/strings/RandomJump.h"

TEntrySchedule::TEntrySchedule(int Count, std::uint32_t Start, std::uint64_t DrawsIfPassing)
    : Slots(static_cast<std::size_t>(Count)), Draws(DrawsIfPassing), Known(Start) {}

std::uint32_t TEntrySchedule::Predicted(int Position) const {
  // With 2 positions confirmed and Draws 4255, position 5 gets Known moved on by 3 * 4255 = 12765
  // draws.
  return RandomStateAfter(Known, Draws * static_cast<std::uint64_t>(Position - ConfirmedCount));
}

bool TEntrySchedule::Next(int &Position, std::uint32_t &Start) {
  for (int P = ConfirmedCount; P < static_cast<int>(Slots.size()); ++P) {
    TSlot &Slot = Slots[P];
    if (Slot.State != TState::Waiting) continue;
    Slot.State = TState::Running;
    Slot.Start = Predicted(P);
    Position = P;
    Start = Slot.Start;
    return true;
  }
  return false;
}

bool TEntrySchedule::Finished(int Position, std::uint32_t Start, std::uint32_t End) {
  if (Position < ConfirmedCount || Position >= static_cast<int>(Slots.size())) return false;
  TSlot &Slot = Slots[Position];
  // A Start other than the slot's belongs to an earlier hand-out of this position, so that result
  // is refused.
  if (Slot.State != TState::Running || Slot.Start != Start) return false;
  Slot.State = TState::Finished;
  Slot.End = End;
  Advance();
  return true;
}

void TEntrySchedule::Advance() {
  const std::uint32_t Before = Known;
  const int ConfirmedBefore = ConfirmedCount;
  while (ConfirmedCount < static_cast<int>(Slots.size())) {
    const TSlot &Slot = Slots[ConfirmedCount];
    if (Slot.State != TState::Finished || Slot.Start != Known) break;
    Known = Slot.End;
    ++ConfirmedCount;
  }
  // Predictions move only when a confirmed entry did not leave the state
  // its prediction assumed.
  if (ConfirmedCount == ConfirmedBefore ||
      Known == RandomStateAfter(Before, Draws * static_cast<std::uint64_t>(ConfirmedCount - ConfirmedBefore)))
    return;
  for (int P = ConfirmedCount; P < static_cast<int>(Slots.size()); ++P) {
    TSlot &Slot = Slots[P];
    if (Slot.State == TState::Waiting || Slot.Start == Predicted(P)) continue;
    // Only a run still under way has to be stopped; a finished one just loses its result.
    if (Slot.State == TState::Running) Stale.push_back(P);
    Slot.State = TState::Waiting;
  }
}

std::vector<int> TEntrySchedule::TakeStale() {
  std::vector<int> Taken;
  Taken.swap(Stale);
  return Taken;
}
