#pragma once
// The candidate worker: this program started again by the program with a
// private argument, the only process where a loaded candidate's code runs.
//
//   if (IsCandidateWorkerCommand(Argc, Argv)) return RunCandidateWorker(Argc, Argv);
//
// It reads its set-up (runs/sandbox/SandboxMessages.h), maps the copy as
// code, installs the fault guard, prepares every string set, pins itself to
// the CPU it is given, and then confines itself for good
// (platform/sandbox/SyscallFilter.h: no descriptor but its channel, a
// system-call allow-list). Only then does candidate code run: the register
// probe and the speed probe, then each request. It writes nothing but its
// channel; what it sends is a claim the program checks. It ends at the end
// of its channel, on any message it does not expect, or with the program.

constexpr const char *CandidateWorkerOption = "--candidate-worker=";

bool IsCandidateWorkerCommand(int Argc, char **Argv);
int RunCandidateWorker(int Argc, char **Argv);
