#pragma once
// A CPU kept for the calling thread while a timed run goes on: the thread is
// pinned to the CPU it runs on and every other thread of the process (the
// window library's pooled threads among them) is moved off that CPU. When
// the object ends, every thread gets back the affinity it had.
//
//   { const TQuietCpu Quiet;  ...timed work...  }
//
// Construct and destroy it on the same thread. Threads the process starts
// while it lives inherit the affinity of the thread that starts them. Where
// the system refuses a change (or the process may use one CPU only) that
// thread stays as it was and the run goes on: quiet conditions improve the
// figures, they are not needed for them.

#include <sched.h>
#include <sys/types.h>

#include <vector>

class TQuietCpu {
 public:
  TQuietCpu();
  ~TQuietCpu();
  TQuietCpu(const TQuietCpu &) = delete;
  TQuietCpu &operator=(const TQuietCpu &) = delete;

  // The CPU kept, or -1 when the calling thread could not be pinned.
  int Cpu() const { return KeptCpu; }

 private:
  struct TSavedAffinity {
    pid_t Thread;
    cpu_set_t Affinity;
  };
  int KeptCpu = -1;
  std::vector<TSavedAffinity> Saved;  // the calling thread first
};

// The thread ids of the calling process (from /proc/self/task).
std::vector<pid_t> ProcessThreads();
