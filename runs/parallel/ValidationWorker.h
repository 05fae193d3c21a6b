#pragma once
// The program as a validation worker: started by a run with the private
// argument "--validation-worker=<pid of the run>", it reads its jobs from
// the channel on file descriptor 3, runs each one exactly as the window
// process would, and sends back what it found (runs/parallel/WorkerMessages.h).
//
//   if (IsValidationWorkerCommand(Argc, Argv)) return RunValidationWorker(Argc, Argv);
//
// A job of the fifteen sub-tests selects the entry on a form of the
// worker's own, sets the shared generator to the job's state and runs the
// Validate button's handler; it sends the verdict and the generator's state
// afterwards. A deep validation job sends the entry's deep line. The worker
// ends when the run closes the channel, and with the run: a worker whose
// run is gone is killed by the system.

constexpr const char *ValidationWorkerOption = "--validation-worker=";

bool IsValidationWorkerCommand(int Argc, char **Argv);

// The exit status: 0 when the run closed the channel, 2 on a broken channel.
int RunValidationWorker(int Argc, char **Argv);
