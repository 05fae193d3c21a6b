#pragma once
// A candidate of the user's, loaded from an ELF32 i386 relocatable object
// into four placed copies (see ObjectFileCandidate.h, ExecutableCopies.h).
//
//   LoadCandidate("mine.o", Probe);     // or "mine.o:StrComp_Mine"
//
// The file is only read; its code is checked before anything is mapped.
// The program never runs a loaded candidate's code: its copies here are
// read-only stand-ins (their addresses give the alignment digits, their
// bytes can be read), and every call of one happens in a sandboxed
// candidate worker (runs/sandbox/), which loads the same code with
// LoadCandidateCode as copies it can run. Probe, run before the candidate
// is listed, is the worker's check that the routine keeps its caller's
// registers ("" when it does). A second load replaces the first; a load
// that fails leaves the loaded candidate as it was. Callers that hold an
// entry routine of the old candidate must select again.

#include <functional>
#include <string>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "base/contract/StrCompContract.h"

// Largest object file read.
constexpr unsigned long MaxCandidateObjectBytes = 16ul * 1024 * 1024;

// What a routine breaks of its caller's state, as RegisterBreaches says it,
// found by running it where it may run; "" when nothing.
using TLoadProbe = std::function<std::string(const TCandidateCode &Code)>;

// Loads FILE.o[:SYMBOL] as read-only stand-ins and returns the symbol
// loaded. Throws std::runtime_error "Cannot load candidate "FILE": <reason>"
// (a refused object, a probe's breach, or the probe's own error).
std::string LoadCandidate(const std::string &Spec, const TLoadProbe &Probe);

// In a candidate worker: the copies of Code made executable, without a
// file and without a probe. Throws std::runtime_error as LoadCandidate does.
void LoadCandidateCode(const TCandidateCode &Code);

// The code of the loaded candidate; only while one is loaded.
const TCandidateCode &LoadedCandidateCode();

void UnloadCandidate();

bool CandidateLoaded();

// The loaded copy k (0..3) and its entry name; only while one is loaded.
// In the program the routine is a stand-in that must not be called.
TStrCompFunction LoadedCopy(int Copy);
const char *LoadedCopyName(int Copy);

// The copy (0..3) when Routine is a stand-in of this process, whose calls
// belong in a candidate worker; -1 for any other routine (a built-in one,
// or the loaded copies of a worker, which run where they are).
int SandboxedCopyOf(TStrCompFunction Routine);
