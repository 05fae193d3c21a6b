#pragma once
// The best calibration of a program's life (harness/benchmark/Calibration.h
// times one), against which every later one is judged.
//
//   Context.Calibration.Note(Counts);  ...  Context.Calibration.Best()

#include <cstdint>

// The best calibration so far, kept in the run context.
class TCalibrationHistory {
 public:
  void Note(std::int64_t Counts) {
    if (Counts > 0 && (BestCounts == 0 || Counts < BestCounts)) BestCounts = Counts;
  }
  std::int64_t Best() const { return BestCounts; }  // 0 before the first
  void Forget() { BestCounts = 0; }                  // for tests

 private:
  std::int64_t BestCounts = 0;
};
