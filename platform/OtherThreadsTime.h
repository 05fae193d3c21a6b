#pragma once
// The processor time the other threads of the process have used so far:
// the process's CPU time less the calling thread's, in nanoseconds. Read
// before and after a timed run on a CPU the run shares with the window
// thread: a rise means another thread of the program ran there meanwhile.
//
//   const long long Before = OtherThreadsTime();  ...run...  if (OtherThreadsTime() != Before) ...
//
// Three system calls, no file read; within a few microseconds (the reads'
// own time). 0 when the system cannot tell.

long long OtherThreadsTime();

// Where OtherThreadsTime reads from; tests replace it with a fake.
using TOtherThreadsTimeSource = long long (*)();
// Installs Source and returns the one it replaces.
TOtherThreadsTimeSource SetOtherThreadsTimeSource(TOtherThreadsTimeSource Source);
