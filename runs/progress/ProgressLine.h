#pragma once
// The progress of a long run over entries: one line per finished entry on
// standard error when it is a terminal (none in a file or a pipe), and the
// same text in the run's progress channel (harness/context/RunProgress.h),
// which the window's toolbar panel shows while the run is under way.
//
//   TProgressLine Progress(Context.Progress, "validation", CopyGroupsOf(Entries));
//   for (...) { ...one entry...; Progress.Step("StrComp_RTL_IA32_1_a Passed"); }
//
//   validation 1/64: StrComp_RTL_IA32_1_a Passed (0:04 elapsed, 4:12 left)
//
// The time left is the expected cost of the entries still to run
// (runs/progress/TimeLeft.h), the entries' groups telling which cost alike
// and their expected costs (Expect) what the others will cost.
// The object lives as long as the run; runs may nest (the innermost is
// shown, the outer one's text comes back when it ends).

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TRunProgress;

class TProgressLine {
 public:
  // Lines go to standard error when it is a terminal. Groups: one per
  // entry of the run, in order; a Count alone makes every entry alike.
  TProgressLine(TRunProgress &Channel, std::string Kind, std::vector<int> Groups);
  TProgressLine(TRunProgress &Channel, std::string Kind, int Count);
  // Lines go to Stream; none when it is null.
  TProgressLine(TRunProgress &Channel, std::string Kind, std::vector<int> Groups, std::FILE *Stream);
  ~TProgressLine();
  TProgressLine(const TProgressLine &) = delete;
  TProgressLine &operator=(const TProgressLine &) = delete;

  // Every entry's expected cost relative to the reference
  // (runs/progress/ExpectedCosts.h), for the time left; 0 for unknown.
  void Expect(std::vector<double> Costs) { Expected = std::move(Costs); }

  // One more entry finished; What says which and how.
  void Step(const std::string &What);

  // Entries run Workers at a time (validation workers), their results told
  // in order, often several at once: the time between two steps then says
  // little of an entry's cost. Each step gives the entry's own seconds in
  // its worker instead, and the time left is the cost of the entries still
  // to run shared among the workers. 1: one at a time again.
  void InParallel(int Workers) { Parallel = Workers > 1 ? Workers : 1; }
  void Step(const std::string &What, double OwnSeconds);

  // The current text: "validation 0/64" before the first entry.
  const std::string &Text() const { return Current; }
  int Done() const { return static_cast<int>(Durations.size()); }
  int Count() const { return static_cast<int>(Groups.size()); }
  // Seconds since the run started, on the channel's clock.
  double Elapsed() const;
  // The estimate of the seconds left, the entry under way's time so far
  // counted; negative before the first entry.
  double Left() const;
  // The text again with the time the entry under way has run (the channel
  // calls it before each pulse while this is the innermost line); no line
  // is written.
  void Refresh();

 private:
  TRunProgress &Channel;
  std::string Kind;
  std::vector<int> Groups;
  std::FILE *Stream;
  double Started;
  double LastStep;
  std::vector<double> Durations;
  std::vector<double> Expected;
  int Parallel = 1;
  std::string Current;
  std::string What;   // the last step's
  std::string Outer;  // the channel's text before this run
  std::function<void()> OuterRefresh;

  void Record(const std::string &Which, double Duration);
};

// "validation 14/64: What (0:12 elapsed, 0:41 left)"; no time left when
// LeftSeconds is negative (before the first entry) or the last is done.
std::string ProgressLineText(const std::string &Kind, int Done, int Count, const std::string &What,
                             double ElapsedSeconds, double LeftSeconds);

// Whole seconds as "m:ss", or "h:mm:ss" from an hour on.
std::string DurationText(double Seconds);
