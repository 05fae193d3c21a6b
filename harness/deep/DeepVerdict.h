#pragma once
// What the deep validation of one routine found, and the report line that
// says it. Pure: data in, text out.
//
// The line is tab-separated like the report's other lines:
//   name, alignment digit, "Deep Passed"
//   name, alignment digit, "Deep Failed", class, counterexample
// where the class is one of "Wrong order", "Reads before string",
// "Reads past terminator", "Writes to its strings", "Fault", "No return",
// "Contract".
//
// A counterexample is the case's text (DeepCase.h): every byte and every
// address relation the verdict may depend on, so that --replay lays it out
// again exactly. Bytes are written as pieces joined by " + ": a quoted
// literal ("ab\x80"), a run of the pattern ([pattern 5..4095], the bytes
// 1 + (89 × i + 7) mod 255 for i = 5..4095) or a repetition ([32 x "\xFF"]).

#include <cstddef>
#include <string>

#include "harness/deep/DeepCase.h"

// In the order a verdict names them: the first class with a finding wins.
enum class TDeepClass {
  Passed, WrongOrder, ReadsBeforeString, ReadsPastTerminator, WritesToStrings, Fault, NoReturn, Contract
};
constexpr int DeepClassCount = 8;

struct TDeepVerdict {
  TDeepClass Class = TDeepClass::Passed;
  std::string Group;   // the cases it was found in: "page ends", "random", ...
  TDeepCase Case;      // the counterexample; Contract, Fault, No return: only when WithCase
  bool WithCase = false;
  int Expected = 0;    // Wrong order: the reference's sign
  int Result = 0;      // Wrong order: what the routine returned
  long Distance = 0;   // Reads ...: how many bytes before the string or past its terminator;
                       // Writes: where, from the first byte of Which
  std::string Which;   // Reads ..., Writes: "P1", "P2" or "P1 and P2"
  std::string Detail;  // Fault: the signal or system call; Contract: what was changed
};

const char *DeepClassName(TDeepClass Class);

// Printable ASCII as it is, backslash and double quote escaped, every other
// byte as \xHH.
std::string EscapedBytes(const std::string &Bytes);

// The first position where the two strings differ, counting a terminator as
// a byte; the length of both when they are equal.
std::size_t FirstDifference(const std::string &First, const std::string &Second);

// Bytes as pieces (above); Origin is the position of the first of them
// counted from the string's first byte, which a pattern run names.
std::string PiecesText(const std::string &Bytes, long Origin = 0);

// The counterexample field of a failed verdict: the group, the finding,
// the case's text and for a wrong order the signs, e.g.
//   page ends: P1 "" P2 "\x0C" (lengths 0 and 1, first difference at 0, ...,
//   every other byte \xa5): expected -1, result 42228
//   lengths: reads 2 bytes past the terminator of P2: P1 ...
std::string CounterexampleText(const TDeepVerdict &Verdict);

std::string DeepVerdictLine(const std::string &EntryName, char Digit, const TDeepVerdict &Verdict);
