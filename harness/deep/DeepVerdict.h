#pragma once
// What the deep validation of one routine found, and the report line that
// says it. Pure: data in, text out.
//
// The line is tab-separated like the report's other lines:
//   name, alignment digit, "Deep Passed"
//   name, alignment digit, "Deep Failed", class, counterexample
// where the class is one of "Wrong order", "Reads before string",
// "Reads past terminator", "Fault", "No return", "Contract".

#include <cstddef>
#include <string>

// In the order a verdict names them: the first class with a finding wins.
enum class TDeepClass { Passed, WrongOrder, ReadsBeforeString, ReadsPastTerminator, Fault, NoReturn, Contract };
constexpr int DeepClassCount = 7;

// The two strings of a finding, each up to its terminator, and the byte that
// followed each terminator (the one byte a routine may read there).
struct TDeepCounterexample {
  std::string First, Second;
  unsigned char FirstAfter = 0, SecondAfter = 0;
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
  int Distance = 0;               // Reads ...: how many bytes before the string or past the terminator
  std::string Which;              // Reads ...: "P1", "P2" or "P1 and P2"
  std::string Detail;             // Fault: the signal or system call; Contract: what was changed
};

const char *DeepClassName(TDeepClass Class);

// Printable ASCII as it is, backslash and double quote escaped, every other
// byte as \xHH.
std::string EscapedBytes(const std::string &Bytes);

// The first position where the two strings differ, counting a terminator as
// a byte; the length of both when they are equal.
std::size_t FirstDifference(const std::string &First, const std::string &Second);

// The escaped bytes of a string, quoted; a long one cut to Context bytes on
// each side of Position, the cuts marked "...".
std::string ShortenedAround(const std::string &Bytes, std::size_t Position, std::size_t Context = 8);

// The counterexample field of a failed verdict, e.g.
//   page end: P1 "" P2 "\x0C" (lengths 0 and 1, first difference at 0,
//   bytes after the terminators \xA5 \xA5): expected -1, result 42228
std::string CounterexampleText(const TDeepVerdict &Verdict);

std::string DeepVerdictLine(const std::string &EntryName, char Digit, const TDeepVerdict &Verdict);
