#pragma once
// Short-lived worker threads, one pinned to each of a list of processors.
//
// The workers are created held at a start gate, pinned, released together and
// waited for with a deadline. Each worker writes only its own result slot.
// The slots live in a block that every worker co-owns, so a worker that
// outlives the deadline still writes to live memory, never to freed memory.

#include <cstdint>
#include <vector>

// The body of a worker: fills its result slot, returns the exit code.
using TWorkerBody = std::uint32_t (*)(std::uint32_t *Slot);

// Runs Count workers; worker i is pinned to CPUs[i mod CPUs.size()] and runs
// Body on its slot. Returns the slots, in worker order, once every worker has
// ended. Raises EOSError when a thread cannot be created, pinned or started,
// or when not all workers have ended after TimeoutMs milliseconds.
std::vector<std::uint32_t> RunPinnedWorkers(unsigned Count, const std::vector<int> &CPUs, TWorkerBody Body,
                                            unsigned TimeoutMs);
