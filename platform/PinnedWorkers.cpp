/*
 * Starts a batch of threads that wait at a gate, pins each to its processor, opens the gate and
 * collects one result per thread. The caller and the threads share one heap block, whose single
 * condition variable signals both the gate's opening and the finish count. A failure during
 * start-up cancels the gate; a missed deadline detaches the threads and raises ETIMEDOUT.
 */
#include "platform/PinnedWorkers.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "base/errors/OSError.h"

namespace {

struct TWorkerBlock {
  std::mutex Lock;
  std::condition_variable Changed;
  bool Released = false;   // the start gate is open
  bool Cancelled = false;  // start-up failed: held workers leave without running
  unsigned Finished = 0;
  std::vector<std::uint32_t> Slots;
  TWorkerBody Body = nullptr;
};

// The argument of one thread. Its shared_ptr keeps the block alive after RunPinnedWorkers has
// thrown. A created thread frees it; when pthread_create fails, the caller does.
struct TWorkerStart {
  std::shared_ptr<TWorkerBlock> Block;
  unsigned Index;
};

void *RunWorker(void *Argument) {
  std::unique_ptr<TWorkerStart> Start(static_cast<TWorkerStart *>(Argument));
  TWorkerBlock &Block = *Start->Block;
  {
    std::unique_lock<std::mutex> Hold(Block.Lock);
    Block.Changed.wait(Hold, [&] { return Block.Released || Block.Cancelled; });
    if (Block.Cancelled) return nullptr;
  }
  // The body runs without the lock and fills a local, so a slow one delays neither the other
  // workers nor the caller's deadline.
  std::uint32_t Slot = 0;
  Block.Body(&Slot);
  {
    std::lock_guard<std::mutex> Hold(Block.Lock);
    Block.Slots[Start->Index] = Slot;
    ++Block.Finished;
  }
  Block.Changed.notify_all();
  return nullptr;
}

// Lets the created threads go their way: cancelled ones leave at the gate,
// running ones end on their own; the block outlives them all.
void Abandon(TWorkerBlock &Block, std::vector<pthread_t> &Threads) {
  {
    std::lock_guard<std::mutex> Hold(Block.Lock);
    // Once the gate is open Cancelled stays false, so a worker that reaches the gate late still
    // runs its body.
    if (!Block.Released) Block.Cancelled = true;
  }
  Block.Changed.notify_all();
  for (pthread_t Thread : Threads) pthread_detach(Thread);
  Threads.clear();
}

}  // namespace

std::vector<std::uint32_t> RunPinnedWorkers(unsigned Count, const std::vector<int> &CPUs, TWorkerBody Body,
                                            unsigned TimeoutMs) {
  auto Block = std::make_shared<TWorkerBlock>();
  Block->Slots.assign(Count, 0);
  Block->Body = Body;
  std::vector<pthread_t> Threads;
  Threads.reserve(Count);

  for (unsigned I = 0; I < Count; ++I) {
    auto *Start = new TWorkerStart{Block, I};
    pthread_t Thread;
    int Error = pthread_create(&Thread, nullptr, RunWorker, Start);
    if (Error != 0) {
      delete Start;
      Abandon(*Block, Threads);
      RaiseOSError(Error);
    }
    Threads.push_back(Thread);
    // An empty list would make the modulo below divide by zero.
    if (CPUs.empty()) {
      Abandon(*Block, Threads);
      RaiseOSError(EINVAL);
    }
    cpu_set_t Set;
    CPU_ZERO(&Set);
    // With CPUs {2, 5} and a Count of 3, the workers go to 2, 5 and 2.
    CPU_SET(CPUs[I % CPUs.size()], &Set);
    Error = pthread_setaffinity_np(Thread, sizeof Set, &Set);
    if (Error != 0) {
      Abandon(*Block, Threads);
      RaiseOSError(Error);
    }
  }

  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  bool AllEnded;
  {
    std::unique_lock<std::mutex> Hold(Block->Lock);
    Block->Released = true;
    Block->Changed.notify_all();
    // The wait gives up the lock, which lets the workers through the gate. It ends on the count,
    // not on a mere wake-up; a Count of 0 ends it at once.
    AllEnded = Block->Changed.wait_until(Hold, Deadline, [&] { return Block->Finished == Count; });
  }
  if (!AllEnded) {
    Abandon(*Block, Threads);
    RaiseOSError(ETIMEDOUT);
  }
  // Every worker has counted itself by now, so a join waits only for a thread's last few steps.
  for (pthread_t Thread : Threads) pthread_join(Thread, nullptr);
  std::lock_guard<std::mutex> Hold(Block->Lock);
  return Block->Slots;
}
