#pragma once
// How many worker processes the validation runs use (Validate All, -V,
// --deep-validate, the validation parts of --only), and which program they
// run. One job validates in this process, one entry after the other.
//
//   SetValidationJobs(JobsOption(Arguments));   // at start; 0 keeps the default

#include <sys/types.h>

#include <functional>
#include <string>

// The jobs of the runs: the CPUs of the process's affinity set unless set.
unsigned ValidationJobs();

// 0 goes back to the default.
void SetValidationJobs(unsigned Jobs);

// The program the workers run: this program ("/proc/self/exe") unless set;
// a test program sets the built program.
const std::string &ValidationWorkerProgram();
void SetValidationWorkerProgram(const std::string &Program);

// Hears of every entry handed to a worker: its place in the run and the
// worker's process id. For tests that end a worker in the middle of an entry.
extern std::function<void(int Position, pid_t Worker)> ValidationWorkerStarted;
