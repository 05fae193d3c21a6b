#pragma once
// The deep validation: a correctness suite that goes further than the
// fifteen sub-tests. Strings are placed against inaccessible pages (ending
// with only the one readable byte every caller guarantees behind the
// terminator, or beginning at the first readable byte), crossing pages,
// through every pair of byte values near the start and deep in the string,
// with the first difference at every position up to 4096 and at every power
// of two up to 128 KiB, with bytes after the terminators that differ on
// purpose, at random, sharing one buffer, and on read-only pages; every
// result is checked by sign against ReferenceStrComp.
//
//   const TDeepVerdict Verdict = DeepValidate(Routine);
//   Report.Append(DeepValidationLine(13));   // entry 13 of the candidate table
//
// Each group of cases runs under one fault guard: a fault in a case is
// caught and recorded, and the next case runs. A fault against an
// inaccessible page is measured (the case is made again with more readable
// bytes until it runs) and reported as a read before the string or past the
// terminator; one on a read-only page at a readable byte is a write to the
// strings, whose value is seen by making the case again on writable pages.
// A wrong result is made again on pages refilled from scratch and recorded
// as laid out then, so its counterexample holds every byte it depends on.
// After each group the calling contract is checked and restored.
// The verdict names the first class with a finding (in the order of
// TDeepClass) and the first counterexample of that class.
//
// Every call goes through the call site that checks the registers and the
// caller's frame (platform/CandidateCall.h): a breach ends its group as
// "Contract" with the case; a system call is a "Fault" naming it; a routine
// that does not return is stopped by the guard's deadline, "No return" with
// the case, and is not called again.
//
// The suite draws from its own generator with a fixed seed: the program's
// shared generator does not move. It raises EOSError when the guarded pages
// cannot be mapped.

#include <string>

#include "base/contract/StrCompContract.h"
#include "harness/deep/DeepVerdict.h"

constexpr int DeepRandomPairCount = 100000;

TDeepVerdict DeepValidate(TStrCompFunction Routine, int RandomPairs = DeepRandomPairCount);

// The report line of entry Entry of the candidate list (the built-in table,
// then a loaded candidate's copies): its name, its alignment digit and the
// verdict. Raises "Invalid Function Number" for an index outside the list.
std::string DeepValidationLine(int Entry);
