#pragma once
// Which entries of a run to hand to workers, and from which state of the
// shared generator, so that the run's outcome is that of running them one
// after the other.
//
// Entry k of a serial run starts from the state entry k-1 left. A worker
// cannot wait for that, so each entry starts from a prediction: the last
// known state jumped ahead by DrawsIfPassing for every entry between, as if
// each of them passed (a passing suite always makes the same draws). When
// the entries finish, they are confirmed in order: an entry counts only if
// it started from the state its predecessor really left. An entry that
// stopped early drew fewer values; then every later prediction moves, the
// runs under way from a wrong state are stale (stop them), and those
// entries run again from the new prediction.
//
//   TEntrySchedule Schedule(64, Context.Seed, 4255);
//   while (!Schedule.Done()) {
//     int Position; std::uint32_t Start;
//     while (idle worker && Schedule.Next(Position, Start)) hand it over;
//     ... a worker's result: Schedule.Finished(Position, Start, End) ...
//     for (int Stale : Schedule.TakeStale()) stop the worker running it;
//   }
//   Context.Seed = Schedule.EndState();

#include <cstddef>
#include <cstdint>
#include <vector>

class TEntrySchedule {
 public:
  TEntrySchedule(int Count, std::uint32_t Start, std::uint64_t DrawsIfPassing);

  // The first waiting position and the state it is to start from; it is
  // running afterwards. False when nothing waits.
  bool Next(int &Position, std::uint32_t &Start);

  // A running position ended, having started from Start and left End.
  // False when that run is stale (its result does not count).
  bool Finished(int Position, std::uint32_t Start, std::uint32_t End);

  // Positions that were running from a state now known to be wrong; each
  // is waiting again. Each is reported once.
  std::vector<int> TakeStale();

  // Positions 0 .. Confirmed() - 1 have their final result.
  int Confirmed() const { return ConfirmedCount; }
  bool Done() const { return ConfirmedCount == static_cast<int>(Slots.size()); }

  // The state after the confirmed positions (after the whole run once Done).
  std::uint32_t EndState() const { return Known; }

 private:
  enum class TState { Waiting, Running, Finished };
  struct TSlot {
    TState State = TState::Waiting;
    std::uint32_t Start = 0;
    std::uint32_t End = 0;
  };
  std::uint32_t Predicted(int Position) const;
  void Advance();

  std::vector<TSlot> Slots;
  std::uint64_t Draws;
  std::uint32_t Known;
  int ConfirmedCount = 0;
  std::vector<int> Stale;
};
