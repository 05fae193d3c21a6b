/*
 * Raises the calling thread's priority through its nice value, where a lower number means a higher
 * priority. The first call stores the starting value in statics, and later calls compute from
 * that.
 */
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

TPriorityFailure ClassifyPriorityFailure(int ErrorCode) {
  return (ErrorCode == EPERM || ErrorCode == EACCES) ? TPriorityFailure::NotPermitted
                                                     : TPriorityFailure::Failed;
}

void RaiseThreadPriorityAboveNormal() {
  static bool HaveNormal = false;
  static int NormalNice = 0;
  static bool Noted = false;

  // On Linux the nice value belongs to the thread whose id is given.
  const id_t Thread = static_cast<id_t>(syscall(SYS_gettid));
  if (!HaveNormal) {
    // -1 is also a valid nice value, so only errno, cleared beforehand, tells it from a failure.
    errno = 0;
    const int Current = getpriority(PRIO_PROCESS, Thread);
    if (Current == -1 && errno != 0)
      throw std::runtime_error("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
    NormalNice = Current;
    HaveNormal = true;
  }
  // With a starting value of 0 each call asks for -1; the second does not go on to -2.
  if (setpriority(PRIO_PROCESS, Thread, NormalNice - 1) == 0) return;
  const int Error = errno;
  if (ClassifyPriorityFailure(Error) == TPriorityFailure::Failed)
    throw std::runtime_error("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
  if (!Noted) {
    Noted = true;
    std::fprintf(stderr,
                 "strcomp-bench: the system does not let this user raise the thread's priority; "
                 "running at the current priority\n");
  }
}
