#include "harness/benchmark/TimedRoutine.h"

// The pair loop's word lives in WorkloadLoop.S, private to that object.
extern "C" {
TStrCompFunction ExchangeTimedRoutine(TStrCompFunction Routine);
TStrCompFunction CurrentTimedRoutine();
}

TTimedRoutine::TTimedRoutine(TStrCompFunction Routine) : Saved(ExchangeTimedRoutine(Routine)) {}

TTimedRoutine::~TTimedRoutine() { ExchangeTimedRoutine(Saved); }

TStrCompFunction TTimedRoutine::Current() { return CurrentTimedRoutine(); }
