#pragma once
// One case of the deep validation as plain data, where it lies in memory,
// and its text. Pure: no memory is mapped here.
//
//   TDeepCase Case;                       // filled by a group (DeepDimensions.h)
//   const TDeepLayout Layout = LayOutCase(Case);   // windows, addresses
//   const std::string Text = CaseText(Case);       // what a counterexample prints
//   const TDeepCase Again = ParseCaseText(Text);   // the same case
//
// A case is two strings, each with the bytes set right before it and right
// after its terminator, and a position for each first byte: an offset in a
// nominal address space whose 64 KiB blocks are the real ones (the strings'
// memory is 64 KiB-aligned), so the offset of each string in its 16-byte
// block, its 64-byte line, its page and its 64 KiB block, which string is
// higher and their distance are all the case's. Every other readable byte is
// DeepFillByte. Each string has an edge:
//   End    the first byte after its last set byte (the byte after the
//          terminator, or the last byte set after it) is on an inaccessible
//          page: the one readable byte the caller guarantees and no more;
//   Start  the last byte before its first set byte is on an inaccessible
//          page;
//   None   a readable page at least on either side of its set bytes.
// Two separate strings have two inaccessible pages at least between their
// readable ones.
// When P2 lies inside P1's string or P1 inside P2's (P2 = P1 + 0..length),
// the two share one buffer: the string that starts first holds the bytes
// and the other is its suffix.
// Strings are always on read-only pages.

#include <cstdint>
#include <string>

// What every readable byte holds that no case placed: not 0, so a routine
// whose result depends on it shows that.
constexpr unsigned char DeepFillByte = 0xA5;

// The bytes 1 + (89 × Position + 7) mod 255: every value 1..255, high and
// low mixed, different at neighbouring positions.
unsigned char DeepPatternByte(std::size_t Position);

constexpr std::int64_t DeepBlock = 65536;
constexpr std::int64_t DeepPage = 4096;
// The strings' memory: both strings with their readable pages fit.
constexpr std::int64_t DeepArenaBytes = 8 * 1024 * 1024;

enum class TDeepEdge { None, End, Start };

struct TDeepString {
  std::string Bytes;   // up to its terminator
  std::string Before;  // set right before the first byte
  std::string After;   // set right after the terminator
  TDeepEdge Edge = TDeepEdge::None;
};

struct TDeepCase {
  std::string Group;
  TDeepString S[2];
  // Nominal addresses of P1 and P2; only their offsets in a 64 KiB block
  // and their difference count.
  std::int64_t Position[2] = {0, 0};
  // The routine runs single-stepped: signals on its own stack.
  bool Stepped = false;

  std::int64_t Delta() const { return Position[1] - Position[0]; }
};

// Where a case lies in the strings' memory, as offsets from its start.
struct TDeepLayout {
  std::int64_t P[2] = {0, 0};             // first bytes
  std::int64_t Lo[2] = {0, 0}, Hi[2] = {0, 0};  // readable windows, page-aligned
  // -1: two buffers; 0: P2 inside P1's buffer; 1: P1 inside P2's.
  int SharedIn = -1;
  bool Valid = false;
  std::string Error;  // why not, when not Valid
};

// The nominal position that puts a string of Length bytes with After bytes
// set after its terminator against the end of page Page (edge End).
std::int64_t PositionAtPageEnd(std::int64_t Page, std::size_t Length, std::size_t After);

TDeepLayout LayOutCase(const TDeepCase &Case);

// The sign of the unsigned byte order of the two strings.
int ExpectedSign(const TDeepCase &Case);

// The case's text: both strings as pieces (DeepVerdict.h), lengths, first
// difference, each string's offset in its 64 KiB block and page, P2 - P1,
// the edges, the bytes set around them, the fill, "signals on its stack".
std::string CaseText(const TDeepCase &Case);

// Reads CaseText back (the text may go on after it); raises
// std::runtime_error naming what it expected where.
TDeepCase ParseCaseText(const std::string &Text);
