// The schedule of a run in workers ends with the starting states and the
// end state of a serial run, whatever order the workers finish in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "harness/strings/RandomJump.h"
#include "runs/parallel/EntrySchedule.h"

namespace {

constexpr std::uint64_t PassingDraws = 40;

// A made-up entry: it stops early, after a number of draws set by its
// starting state, when that state is odd.
std::uint32_t EndOf(std::uint32_t Start) {
  return RandomStateAfter(Start, Start % 2 == 1 ? Start % 7 : PassingDraws);
}

// The starting state of each entry in a serial run, and the end state.
std::vector<std::uint32_t> SerialStarts(int Count, std::uint32_t Seed, std::uint32_t &End) {
  std::vector<std::uint32_t> Starts;
  for (int I = 0; I < Count; ++I) {
    Starts.push_back(Seed);
    Seed = EndOf(Seed);
  }
  End = Seed;
  return Starts;
}

}  // namespace

TEST(RandomStateAfter, EqualsDrawingOneAfterTheOther) {
  for (std::uint32_t Seed : {0u, 18u, 0xDEADBEEFu})
    for (std::uint64_t Draws : {0ull, 1ull, 2ull, 3ull, 4255ull, 64 * 4255ull, 1000003ull}) {
      std::uint32_t State = Seed;
      for (std::uint64_t I = 0; I < Draws; ++I) State = State * 134775813u + 1u;
      EXPECT_EQ(RandomStateAfter(Seed, Draws), State) << Seed << " " << Draws;
    }
}

TEST(EntrySchedule, ConfirmsTheSerialRunWhateverOrderWorkersFinishIn) {
  const int Count = 12;
  for (std::uint32_t Seed : {1u, 2u, 5u, 1234u})
    for (unsigned Workers : {1u, 3u, 12u})
      for (unsigned Order = 0; Order < 4; ++Order) {
        SCOPED_TRACE(testing::Message() << "seed " << Seed << ", workers " << Workers << ", order " << Order);
        std::uint32_t SerialEnd = 0;
        const std::vector<std::uint32_t> Expected = SerialStarts(Count, Seed, SerialEnd);
        TEntrySchedule Schedule(Count, Seed, PassingDraws);
        std::mt19937 Pick(Order);
        struct TRunning {
          int Position;
          std::uint32_t Start;
        };
        std::vector<TRunning> Running;
        std::vector<std::uint32_t> Confirmed(Count);
        int Steps = 0;
        while (!Schedule.Done() && ++Steps < 10000) {
          TRunning Next;
          while (Running.size() < Workers && Schedule.Next(Next.Position, Next.Start)) Running.push_back(Next);
          ASSERT_FALSE(Running.empty());
          // One running entry finishes, in a random order.
          const size_t Which = Pick() % Running.size();
          const TRunning Done = Running[Which];
          Running.erase(Running.begin() + Which);
          if (Schedule.Finished(Done.Position, Done.Start, EndOf(Done.Start))) Confirmed[Done.Position] = Done.Start;
          // Stale runs are stopped: they never report.
          for (int Stale : Schedule.TakeStale())
            Running.erase(std::remove_if(Running.begin(), Running.end(),
                                         [Stale](const TRunning &R) { return R.Position == Stale; }),
                          Running.end());
        }
        ASSERT_TRUE(Schedule.Done());
        EXPECT_EQ(Confirmed, Expected);
        EXPECT_EQ(Schedule.EndState(), SerialEnd);
      }
}

TEST(EntrySchedule, AResultFromAStateNoLongerPredictedDoesNotCount) {
  // Entry 0 stops early, so entry 1, started on the assumption that it
  // would not, is stale and runs again from the state entry 0 left.
  TEntrySchedule Schedule(2, 1, PassingDraws);
  int Position = -1;
  std::uint32_t First = 0, Second = 0;
  ASSERT_TRUE(Schedule.Next(Position, First));
  ASSERT_TRUE(Schedule.Next(Position, Second));
  EXPECT_EQ(Second, RandomStateAfter(1, PassingDraws));
  EXPECT_TRUE(Schedule.Finished(0, First, RandomStateAfter(1, 3)));
  EXPECT_EQ(Schedule.TakeStale(), std::vector<int>{1});
  EXPECT_FALSE(Schedule.Finished(1, Second, 0));
  std::uint32_t Again = 0;
  ASSERT_TRUE(Schedule.Next(Position, Again));
  EXPECT_EQ(Position, 1);
  EXPECT_EQ(Again, RandomStateAfter(1, 3));
}
