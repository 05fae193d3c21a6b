#pragma once
// How many worker processes the validation runs use (Validate All, -V,
// --deep-validate, the validation parts of --only), and which program they
// run. One job validates in this process, one entry after the other.
//
//   SetValidationWorkerProgram("/proc/self/exe");   // the program, at start
//   SetValidationJobs(JobsOption(Arguments));        // 0 keeps the default
//
// Only a program that can be a worker names itself: until a worker program
// is set, every run validates in this process (a test program that is no
// worker never starts copies of itself).

#include <sys/types.h>

#include <functional>
#include <string>

// The jobs of the runs: the CPUs of the process's affinity set unless set;
// 1 while no worker program is set.
unsigned ValidationJobs();

// 0 goes back to the default.
void SetValidationJobs(unsigned Jobs);

// The program the workers run; "" for none. The program itself sets
// "/proc/self/exe", a test program the built program.
const std::string &ValidationWorkerProgram();
void SetValidationWorkerProgram(const std::string &Program);

// Hears of every entry handed to a worker: its place in the run and the
// worker's process id. For tests that end a worker in the middle of an entry.
extern std::function<void(int Position, pid_t Worker)> ValidationWorkerStarted;
