#pragma once
// Raising the calling thread one step above normal priority.

// What a refused or failed request means for the run.
enum class TPriorityFailure {
  NotPermitted,  // the system keeps ordinary users from raising priority
  Failed,        // any other failure: the run cannot go on
};

TPriorityFailure ClassifyPriorityFailure(int ErrorCode);

// Lowers the calling thread's nice value by one below the value it had the
// first time this was called, so repeated calls stay one step above normal.
// Where the system refuses this to an ordinary user, the thread keeps its
// priority and a note goes to standard error once. Any other failure raises
// "SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed".
void RaiseThreadPriorityAboveNormal();
