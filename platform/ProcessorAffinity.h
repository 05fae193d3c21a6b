#pragma once
// The logical processors this process may run on.

#include <vector>

// At most this many processors take part: each worker is pinned by one bit of
// a 32-bit mask.
constexpr unsigned MaxLogicalProcessors = 32;

// The CPU numbers of the process's affinity set in ascending order, at most
// MaxLogicalProcessors of them; raises EOSError when the set cannot be read.
std::vector<int> ProcessAffinityCPUs();

// The number of entries of ProcessAffinityCPUs.
unsigned LogicalProcessorCount();
