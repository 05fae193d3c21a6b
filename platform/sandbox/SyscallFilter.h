#pragma once
// Confines the calling process for good: every descriptor but one closed,
// then a seccomp-BPF allow-list (libseccomp) of the few system calls a
// candidate worker's own harness needs; any other call, from whatever
// address (the vDSO's sigreturn pads included), kills the process.
//
//   ConfineToAllowList(WorkerChannelDescriptor);   // after the set-up, before a candidate runs
//
// Callers map, open and install everything they need before (fault guard,
// call stack, copies of the candidate, signal handlers, timers); afterwards
// only memory, signal returns, clocks and the kept descriptor's reads and
// writes are left. The list is in AllowedSystemCalls.
//
// Raises std::runtime_error when the kernel refuses the filter (the worker
// must then not run a candidate).

#include <vector>

// The names of the calls the list allows, in the order they are added.
const std::vector<const char *> &AllowedSystemCalls();

// Closes every descriptor but Keep, forbids new privileges and loads the
// filter. Irreversible.
void ConfineToAllowList(int Keep);
