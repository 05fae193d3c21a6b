#pragma once
// The time left of a run over entries, from the expected cost of the
// entries still to run rather than from the mean of those so far.
//
//   const double Left = TimeLeftSeconds(Durations, Groups);
//
// Entries of one group cost about the same (a candidate's four copies, the
// same entry in another pass of Bench Test): an entry still to run costs
// the mean of its group's finished entries. An entry of a group with none
// finished yet costs what a typical candidate has cost so far: the median
// of the group means, leaving out the first group once another has one.
// The list starts with the reference routine, which the candidates are
// made to beat, so its cost is no guide to theirs (it is three to eight
// times theirs).

#include <vector>

// Durations: the seconds of the finished entries, in order; Groups: the
// group of every entry of the run, finished and still to run.
double TimeLeftSeconds(const std::vector<double> &Durations, const std::vector<int> &Groups);

// The groups of entries of the list: a candidate's four copies are one.
std::vector<int> CopyGroupsOf(const std::vector<int> &Entries);
