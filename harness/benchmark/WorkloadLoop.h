#pragma once
// The loop of one timed run of a benchmark workload, in assembler so that
// its code and placement are the same in every build: its pair loop's head
// sits on a 64-byte boundary, and per pair it fetches the inner entry's
// character pointer, makes the two calls through the timed routine's word
// (TimedRoutine.h) and stores both results, with the loop control in
// registers.
//
//   TWorkloadShape Shape{Context.Strings.Set1.data(), BenchmarkRepeats, 1, 79, 1, 78};
//   const TTimedRoutine Timed(Routine);
//   RunWorkloadPairs(&Shape);        // then WorkloadLastResults[0] and [1]
//
// Repeats times, every J of JFirst..JLast against every K of KFirst..KLast,
// forward (J, K) then reverse (K, J). The caller keeps JFirst <= JLast and
// KFirst <= KLast inside the set, and Repeats >= 1.
//
// Shared with the assembler: the loop reads an entry's character pointer
// from the first word of its TBenchString and steps WORKLOAD_ENTRY_SIZE
// bytes from entry to entry; BenchmarkSuite.cpp checks both.

#define WORKLOAD_ENTRY_SIZE 12
#define WORKLOAD_SHAPE_ENTRIES 0
#define WORKLOAD_SHAPE_REPEATS 4
#define WORKLOAD_SHAPE_JFIRST 8
#define WORKLOAD_SHAPE_JLAST 12
#define WORKLOAD_SHAPE_KFIRST 16
#define WORKLOAD_SHAPE_KLAST 20

#define POINT_SHAPE_P1 0
#define POINT_SHAPE_P2 4
#define POINT_SHAPE_PAIRS 8

#ifndef __ASSEMBLER__

class TBenchString;

struct TWorkloadShape {
  const TBenchString *Entries;
  int Repeats;
  int JFirst, JLast;
  int KFirst, KLast;
};

// One point of a profile (harness/profile/): the same two strings, both
// calls of a pair forward, P1 against P2, Pairs >= 1 times.
struct TPointShape {
  const char *P1;
  const char *P2;
  int Pairs;
};

extern "C" {
// One run of the workload.
void RunWorkloadPairs(const TWorkloadShape *Shape);

// One run of the workload for a loaded routine in its worker: the same
// calls and stores, and every call's result sign folded into
// WorkloadDigest, D = D * WorkloadDigestKey + sign (mod 2^32, sign -1, 0
// or 1), in call order. The digest stays in the word from run to run.
void RunCheckedWorkloadPairs(const TWorkloadShape *Shape);
extern volatile unsigned WorkloadDigest;
extern volatile unsigned WorkloadDigestKey;

// One run of a point: Pairs times two calls (P1, P2) through the same word
// as the workload loop, both results stored; its head on a 64-byte
// boundary too.
void RunPointCalls(const TPointShape *Shape);

// The results of the last pair's calls: forward, reverse. Every call stores
// here, so none can be dropped or merged.
extern volatile int WorkloadLastResults[2];
}

#endif
