#pragma once
// The ranking's progress in a progress channel (harness/context/RunProgress.h)
// while its rounds run: "ranking round 12, widest interval ±1.8 % (StrComp_Vol_IA32_8_b)
// (0:14 elapsed, at most 2:46 left)". The rounds end when every interval is
// narrow or when the budget is spent, so the time left is at most the
// budget's rest (Latin-1 text, as the window's labels show it).
//
//   const TRankProgressText Shown(Context.Progress, Settings.BudgetSeconds);
//   ... after each round: Shown.Round(Round, Seconds, Widest, Entry);
//
// The profile's rounds show the same way under their own word, without an
// interval: TRankProgressText(Context.Progress, Budget, "profile"), Round(R, Seconds, -1, "").

#include <string>

class TRunProgress;

class TRankProgressText {
 public:
  TRankProgressText(TRunProgress &Channel, double BudgetSeconds, const char *What = "ranking");
  ~TRankProgressText();
  TRankProgressText(const TRankProgressText &) = delete;
  TRankProgressText &operator=(const TRankProgressText &) = delete;

  void Round(int Round, double Seconds, double WidestPercent, const std::string &WidestEntry) const;

 private:
  TRunProgress &Channel;
  double Budget;
  const char *What;
  std::string Outer;
};

std::string RankProgressText(int Round, double Seconds, double WidestPercent, const std::string &WidestEntry,
                             double BudgetSeconds, const char *What = "ranking");
