#pragma once
// The progress of a long run over entries: one line per finished entry on
// standard error when it is a terminal (none in a file or a pipe), and the
// same text for the window's toolbar panel while the run is under way.
//
//   TProgressLine Progress("validation", 64);
//   for (...) { ...one entry...; Progress.Step("StrComp_RTL_IA32_1_a Passed"); }
//
//   validation 1/64: StrComp_RTL_IA32_1_a Passed (0:04 elapsed, 4:12 left)
//
// The time left is the elapsed time per finished entry times the entries
// still to run. The object lives as long as the run; runs may nest (the
// innermost is shown).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class TProgressLine {
 public:
  // Lines go to standard error when it is a terminal.
  TProgressLine(std::string Kind, int Count);
  // Lines go to Stream; none when it is null.
  TProgressLine(std::string Kind, int Count, std::FILE *Stream);
  ~TProgressLine();
  TProgressLine(const TProgressLine &) = delete;
  TProgressLine &operator=(const TProgressLine &) = delete;

  // One more entry finished; What says which and how.
  void Step(const std::string &What);

  // The current text: "validation 0/64" before the first entry.
  const std::string &Text() const { return Current; }

 private:
  std::string Kind;
  int Count;
  int Done = 0;
  std::FILE *Stream;
  std::chrono::steady_clock::time_point Started;
  std::string Current;
  TProgressLine *Outer;
};

// The text of the innermost run under way; "" when none runs.
std::string RunProgressText();
// Changes with every change of that text.
std::uint64_t RunProgressRevision();

// "validation 14/64: What (0:12 elapsed, 0:41 left)"; no time left before
// the first entry and none after the last.
std::string ProgressLineText(const std::string &Kind, int Done, int Count, const std::string &What,
                             double ElapsedSeconds);

// Whole seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string DurationText(double Seconds);
