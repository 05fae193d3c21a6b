#pragma once
// The benchmark string sets: process-wide arrays of owned 8-bit strings.
// Every entry is handed to a candidate as a pointer to its first character;
// the text is followed by its terminator and one more readable byte, and an
// empty entry is a pointer to a zero byte, never a null pointer.

#include <cstdint>
#include <string>
#include <vector>

class TBenchString {
 public:
  TBenchString() : Bytes(2, 0) {}
  explicit TBenchString(const std::string &Text) { Assign(Text); }

  void Assign(const std::string &Text);
  // This string becomes Prefix followed by the byte C.
  void AssignAppended(const TBenchString &Prefix, char C);

  const char *Chars() const { return Bytes.data(); }
  std::size_t Length() const { return Bytes.size() - 2; }
  std::string Text() const { return std::string(Bytes.data(), Length()); }

 private:
  // The text, its terminator, one spare zero byte. The object's first word is
  // the character pointer: the workload loop (WorkloadLoop.S) reads it there.
  std::vector<char> Bytes;
};

using TBenchStringSet = std::vector<TBenchString>;

constexpr int BenchStrings1Size = 80;
constexpr int BenchStrings2Size = 300;
constexpr int BenchStrings3Size = 80;

// The three sets of the benchmarks. 1 and 3 are filled once; 2 is made
// again by every Benchmark2 from the shared generator.
struct TBenchStrings {
  TBenchStringSet Set1;
  TBenchStringSet Set2;
  TBenchStringSet Set3;
};

// The sets as the first benchmark of a program finds them: 1 and 3 filled,
// the 300 entries of 2 empty.
void PrepareBenchStrings(TBenchStrings &Strings);

// The fixed texts of BenchStrings1 and BenchStrings3, made into Set.
void FillBenchStrings1(TBenchStringSet &Set);
void FillBenchStrings3(TBenchStringSet &Set);

// Set resized to 300 entries: entry 1 := "S"; entry I := entry I - 1
// followed by a draw of RandomBelow(Seed, 255), a drawn 0 becoming 'X'.
// Entry 0 stays empty.
void GenerateBenchStrings2(TBenchStringSet &Set, std::uint32_t &Seed);
