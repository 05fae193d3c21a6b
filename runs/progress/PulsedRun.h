#pragma once
// A long call that has no pulses of its own (the fifteen sub-tests of one
// entry, its deep validation) run so that the window still repaints and
// hears Stop meanwhile: the call runs in the program's run thread while the
// calling thread pulses the channel (harness/context/RunProgress.h) every
// few milliseconds.
//
//   RunWhilePulsing(Context.Progress, [&] { Result = ValidateRoutine(Routine, Seed); });
//
// Without a pulse hook (the terminal, a worker, a test) the call runs right
// here, as it always did. The call's exception is raised again here. The
// run thread is one for the program's life, so what the fault guard and the
// call site set up per thread is set up once; it never runs two calls at
// once, and nothing is timed in it.

#include <functional>

class TRunProgress;

void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body);

// The same, OnTurn running in the calling thread before each pulse (it
// shows what the body has made known meanwhile, through atomics).
void RunWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body,
                     const std::function<void()> &OnTurn);

// The same for a call that times (a benchmark). Where the process may use
// two CPUs or more, as above: the calling thread pulses on another CPU than
// the one the timing keeps (platform/QuietCpu.h moves it off). On one CPU,
// where the channel has an input wait (the window), the calling thread
// sleeps until input comes (it is handled at once: a repaint, Escape) or
// the call gives it a turn between two timed runs; a timed run it
// interrupted is not used (TimeWorkloadRuns runs it again). Without an
// input wait the call runs right here and pulses between its timed runs.
void RunTimedWhilePulsing(const TRunProgress &Channel, const std::function<void()> &Body);
