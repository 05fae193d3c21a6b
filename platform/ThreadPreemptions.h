#pragma once
// How often the calling thread has been preempted so far: its involuntary
// context switches (getrusage, RUSAGE_THREAD). A count that changed across a
// timed sample means the sample also timed another task.
//
//   const long Before = ThreadPreemptions();  ...sample...  if (ThreadPreemptions() != Before) ...
//
// One system call, no file read, so it can be taken around every sample. 0
// when the system cannot tell, so nothing is ever marked then.

long ThreadPreemptions();
