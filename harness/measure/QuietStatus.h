#pragma once
// The status sentence that says whether the figures of the last command were
// measured on a quiet machine, and the scope that produces it.
//
//   void TMainForm::SpreadTestButtonClick(TObject *) {
//     const TQuietStatusScope Status;   // after the command: the sentence
//     ...
//   }
//
// The scope counts the sub-benchmark records added while it lives (a
// Benchmark All that clears the record first opens it after the clearing);
// when it ends, the sentence about them becomes QuietStatus().Text(). Scopes
// nest: the outermost ends last, so its sentence stays. A scope opened with
// Remeasure on makes the sub-benchmarks run inside it measure a disturbed
// attempt again (Benchmark All).

#include <cstddef>
#include <cstdint>
#include <string>

// "Quiet: 192 of 192 figures undisturbed" when none is disturbed, else
// "Noisy: 7 of 192 figures disturbed — repeat, or use Bench Test and Clean
// Results" (UTF-8). Raises std::invalid_argument when Disturbed is negative
// or above Figures.
std::string QuietStatusText(int Figures, int Disturbed);

class TQuietStatus {
 public:
  const std::string &Text() const { return Sentence; }  // "" before any
  std::uint64_t Revision() const { return Rev; }
  void SetText(const std::string &Value);

 private:
  std::string Sentence;
  std::uint64_t Rev = 0;
};

TQuietStatus &QuietStatus();

class TQuietStatusScope {
 public:
  explicit TQuietStatusScope(bool Remeasure = false);
  ~TQuietStatusScope();
  TQuietStatusScope(const TQuietStatusScope &) = delete;
  TQuietStatusScope &operator=(const TQuietStatusScope &) = delete;

 private:
  std::size_t FirstRecord;
  bool WasRemeasuring;
};

// Whether a disturbed sub-benchmark is measured again now.
bool RemeasuringDisturbed();
