/*
 * Pins the calling thread first, then clears its CPU from the masks of the process's other
 * threads. Saved receives a mask only after the change succeeded, so the destructor touches just
 * the threads that were moved; if pinning fails, the others are left alone.
 */
#include "platform/QuietCpu.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

namespace {

pid_t CurrentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

}  // namespace

std::vector<pid_t> ProcessThreads() {
  std::vector<pid_t> Threads;
  DIR *Tasks = opendir("/proc/self/task");
  if (Tasks == nullptr) return Threads;
  while (const dirent *Entry = readdir(Tasks)) {
    char *End = nullptr;
    const long Id = std::strtol(Entry->d_name, &End, 10);
    // Drops "." and "..", which do not parse as numbers.
    if (End != Entry->d_name && *End == 0 && Id > 0) Threads.push_back(static_cast<pid_t>(Id));
  }
  closedir(Tasks);
  return Threads;
}

TQuietCpu::TQuietCpu() {
  const pid_t Self = CurrentThread();
  TSavedAffinity Own{Self, {}};
  if (sched_getaffinity(Self, sizeof Own.Affinity, &Own.Affinity) != 0) return;
  const int Cpu = sched_getcpu();
  if (Cpu < 0 || Cpu >= CPU_SETSIZE || !CPU_ISSET(Cpu, &Own.Affinity)) return;
  cpu_set_t Pinned;
  CPU_ZERO(&Pinned);
  CPU_SET(Cpu, &Pinned);
  if (sched_setaffinity(Self, sizeof Pinned, &Pinned) != 0) return;
  Saved.push_back(Own);
  KeptCpu = Cpu;

  for (pid_t Thread : ProcessThreads()) {
    if (Thread == Self) continue;
    TSavedAffinity Other{Thread, {}};
    if (sched_getaffinity(Thread, sizeof Other.Affinity, &Other.Affinity) != 0) continue;
    // Already kept off this CPU, so there is nothing to change or restore.
    if (!CPU_ISSET(Cpu, &Other.Affinity)) continue;
    cpu_set_t Elsewhere = Other.Affinity;
    CPU_CLR(Cpu, &Elsewhere);
    // A thread bound to this CPU alone goes where the calling thread could.
    if (CPU_COUNT(&Elsewhere) == 0) {
      // Own.Affinity was read before the pinning: with {0, 1} and Cpu 0 the thread goes to {1},
      // with {0} alone it stays put.
      Elsewhere = Own.Affinity;
      CPU_CLR(Cpu, &Elsewhere);
      if (CPU_COUNT(&Elsewhere) == 0) continue;
    }
    if (sched_setaffinity(Thread, sizeof Elsewhere, &Elsewhere) == 0) Saved.push_back(Other);
  }
}

TQuietCpu::~TQuietCpu() {
  // A thread that ended meanwhile (ESRCH) has nothing to restore.
  for (const TSavedAffinity &Thread : Saved) sched_setaffinity(Thread.Thread, sizeof Thread.Affinity, &Thread.Affinity);
}
