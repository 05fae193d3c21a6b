#pragma once
// The routine the timed loop calls. The workload loop (WorkloadLoop.S)
// calls through one memory word, StrCompFunction, so that per pair it
// fetches nothing but the pointers; that word is the program's only global
// of a run's state, a local symbol of the loop's object, set only through
// this scope:
//
//   const TTimedRoutine Timed(Routine);   // the loop calls Routine ...
//   RunWorkloadPairs(&Shape);             // ... until the scope ends
//
// Every other job takes its routine as a parameter. Scopes nest: each puts
// back the routine it found.

#include "base/contract/StrCompContract.h"

class TTimedRoutine {
 public:
  explicit TTimedRoutine(TStrCompFunction Routine);
  ~TTimedRoutine();
  TTimedRoutine(const TTimedRoutine &) = delete;
  TTimedRoutine &operator=(const TTimedRoutine &) = delete;

  // The routine the loop calls now (null outside every scope).
  static TStrCompFunction Current();

 private:
  TStrCompFunction Saved;
};
