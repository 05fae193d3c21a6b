#pragma once
// The time left of a run over entries, from the expected cost of the
// entries still to run rather than from the mean of those so far.
//
//   const double Left = TimeLeftSeconds(Durations, Groups, Expected);
//
// Entries of one group cost about the same (a candidate's four copies, the
// same entry in another pass of Bench Test): an entry still to run costs
// the mean of its group's finished entries. An entry of a group with none
// finished yet costs its expected cost relative to the reference (Expected,
// runs/progress/ExpectedCosts.h) times the scale the run has shown so far:
// the median over the finished groups of their mean over their expected
// cost. Where no expected costs are known, an unseen group costs what a
// typical candidate has cost: the median of the group means, leaving out
// the first group once another has one (the list starts with the
// reference routine, which the candidates are made to beat).

#include <vector>

// Durations: the seconds of the finished entries, in order; Groups: the
// group of every entry of the run, finished and still to run; Expected:
// empty, or every entry's expected cost (0: unknown). Negative before the
// first entry. Running: the seconds the entry under way (the first not in
// Durations) has run so far; it costs what is left of its cost, and once it
// has run longer than that (its candidate off the table), its group's other
// entries cost at least Running each.
double TimeLeftSeconds(const std::vector<double> &Durations, const std::vector<int> &Groups,
                       const std::vector<double> &Expected = {}, double Running = 0);

// The groups of entries of the list: a candidate's four copies are one.
std::vector<int> CopyGroupsOf(const std::vector<int> &Entries);
