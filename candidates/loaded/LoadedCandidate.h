#pragma once
// A candidate of the user's, loaded from an ELF32 i386 relocatable object
// into four placed copies (see ObjectFileCandidate.h, ExecutableCopies.h).
//
//   LoadCandidate("mine.o");            // or "mine.o:StrComp_Mine"
//
// The file is only read; its code is checked before anything is mapped.
// Once the copies are in place and sealed, copy a runs a few times under
// the fault guard to check that it keeps its caller's registers; after
// that it runs only when the harness calls an entry. A second load replaces the
// first; a load that fails leaves the loaded candidate as it was. Callers
// that hold an entry routine of the old candidate must select again.

#include <string>

#include "candidates/loaded/ObjectFileCandidate.h"
#include "base/contract/StrCompContract.h"

// Largest object file read.
constexpr unsigned long MaxCandidateObjectBytes = 16ul * 1024 * 1024;

// Loads FILE.o[:SYMBOL] and returns the symbol loaded. Throws
// std::runtime_error "Cannot load candidate "FILE": <reason>".
std::string LoadCandidate(const std::string &Spec);

// Loads code taken from a loaded candidate (LoadedCandidateCode) of another
// process of this program: the same copies, without reading a file. Throws
// std::runtime_error as LoadCandidate does.
void LoadCandidateCode(const TCandidateCode &Code);

// The code of the loaded candidate; only while one is loaded.
const TCandidateCode &LoadedCandidateCode();

void UnloadCandidate();

bool CandidateLoaded();

// The loaded copy k (0..3) and its entry name; only while one is loaded.
TStrCompFunction LoadedCopy(int Copy);
const char *LoadedCopyName(int Copy);
