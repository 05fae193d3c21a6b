#pragma once
// What each built-in candidate is expected to cost in a run, relative to
// the reference (StrComp_RTL_IA32_1 = 1), for the time left of a run over
// entries (runs/progress/TimeLeft.h). The ratios were measured once with
// -V --jobs 1 and -B on one CPU; on another processor they differ, but far
// less than the candidates differ from each other (the reference costs 3
// to 17 times a typical candidate, MW_IA32_1 a fifth of one in validation),
// and the run's own measures set the scale as it goes.
//
//   Progress.Expect(ExpectedCosts(TCostKind::Validation, Entries));

#include <string>
#include <vector>

enum class TCostKind { Validation, Benchmark };

// The entry's expected cost; 0 for an entry of no built-in candidate (a
// loaded one: it gets a median one).
double ExpectedCost(TCostKind Kind, const std::string &EntryName);

// Of every entry of the list given by index.
std::vector<double> ExpectedCosts(TCostKind Kind, const std::vector<int> &Entries);

// What a group of the deep validation (harness/deep/DeepDimensions.h, by its
// name) is expected to cost, in seconds of a typical candidate; 0 for a
// group not known here.
double ExpectedDeepGroupCost(const std::string &Group);

// The pieces of one entry's validation (harness/validation/ValidationSuite.h:
// the first twelve sub-tests, sub-test 13 part by part, 14 and 15): which
// cost alike (the parts of sub-test 13 whose strings end early are one
// group, the others another; every other piece a group of its own), and
// what each is expected to cost, in seconds of the reference routine
// (bench_deep_validation --sub-tests 0).
int ValidationPieceGroup(int Piece);
double ExpectedValidationPieceCost(int Piece);
