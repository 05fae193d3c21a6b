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
// A counterexample shows every byte a verdict may depend on: both strings,
// the offsets of their first bytes within their pages, the bytes the case
// set before them and after their terminators, and the fill of every other
// readable byte. Bytes are written as pieces joined by " + ": a quoted
// literal ("ab\x80"), a run of the pattern ([pattern 5..4095], the bytes
// 1 + (89 × i + 7) mod 255 for i = 5..4095) or a repetition ([32 x "\xFF"]).

#include <cstddef>
#include <string>

// In the order a verdict names them: the first class with a finding wins.
enum class TDeepClass {
  Passed, WrongOrder, ReadsBeforeString, ReadsPastTerminator, WritesToStrings, Fault, NoReturn, Contract
};
constexpr int DeepClassCount = 8;

// The two strings of a finding, each up to its terminator; the offset of
// each first byte within its page; the bytes the case set right before each
// string and after each terminator (a shared buffer has them only for the
// string that starts first). Every other readable byte is the fill.
struct TDeepCounterexample {
  std::string First, Second;
  std::string FirstAfter, SecondAfter;
  std::string FirstBefore, SecondBefore;
  unsigned FirstOffset = 0, SecondOffset = 0;
  unsigned char Fill = 0xA5;
  // How the two pointers relate when they share a buffer: "P2 = P1",
  // "P2 = P1 + 3", "P1 = P2 + 3"; empty for two separate strings.
  std::string Relation;
};

struct TDeepVerdict {
  TDeepClass Class = TDeepClass::Passed;
  std::string Group;              // the cases it was found in: "page end", "random", ...
  TDeepCounterexample Example;    // Contract: only when WithExample
  bool WithExample = false;       // Contract: a register or frame breach in a case
  int Expected = 0;               // Wrong order: the reference's sign
  int Result = 0;                 // Wrong order: what the routine returned
  int Distance = 0;               // Reads ...: how many bytes before the string or past the terminator;
                                  // Writes: where, from the first byte of Which
  std::string Which;              // Reads ...: "P1", "P2" or "P1 and P2"; Writes: "P1" or "P2"
  int Written = -1, Held = -1;    // Writes: the byte it wrote and the one there before; -1 unknown
  std::string Detail;             // Fault: the signal or system call; Contract: what was changed;
                                  // Wrong order: a note on the finding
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

// The counterexample field of a failed verdict, e.g.
//   page end: P1 "" P2 "\x0C" (lengths 0 and 1, first difference at 0,
//   page offsets 4094 and 4093, after the terminators "" and "", every
//   other byte \xA5): expected -1, result 42228
std::string CounterexampleText(const TDeepVerdict &Verdict);

std::string DeepVerdictLine(const std::string &EntryName, char Digit, const TDeepVerdict &Verdict);
