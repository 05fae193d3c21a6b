#pragma once
// How a long run ended, in one line: the sentence of a stopped run-all (the
// window's toolbar panel shows it), and the summary a terminal run prints on
// standard error when it is through, as hyperfine ends its runs:
//
//   validation: 64 entries in 6:54, 60 passed, 4 failed; block appended to StrCompValidation_....txt
//   benchmark: 64 entries in 3:01; block appended to ...; fastest StrComp_Vol_IA32_8_b 1234, 3.45 times faster than StrComp_RTL_IA32_1_a
//   deep validation: 64 entries in 1:10, 60 Deep Passed, 4 Deep Failed; block appended to ...
//   ranking: 64 entries in 92 rounds (3:00); block appended to ...; fastest A ran 3.45 ± 0.05 times faster than B
//
// The summaries read the block's lines as the report formats them
// (harness/lines/ReportLines.h, harness/deep/DeepVerdict.h).

#include <string>
#include <vector>

struct TRankingResult;

// "Validate All stopped after 14 of 64 entries: no block written to F".
std::string StoppedRunAllText(const std::string &Command, int Done, int Count, const std::string &FileName);
// "Rank stopped after round 12: no block written to F".
std::string StoppedRankingText(int Rounds, const std::string &FileName);
// "Profile stopped after round 3: no block written to F".
std::string StoppedProfileText(int Rounds, const std::string &FileName);
// "Bench Test stopped after 14 of 325 benchmarks; its lines are kept".
std::string StoppedTestText(const std::string &Command, int Done, int Count);

std::string ValidationSummary(const std::vector<std::string> &Block, double Seconds, const std::string &FileName);
std::string DeepValidationSummary(const std::vector<std::string> &Block, double Seconds, const std::string &FileName);
// First: the first listed entry's name, which the fastest is compared with.
std::string BenchmarkSummary(const std::vector<std::string> &Block, double Seconds, const std::string &FileName,
                             const std::string &First);
std::string RankingSummary(const TRankingResult &Result, const std::string &FileName);
