/*
 * Joins the fields of an entry with tabs; a failed benchmark goes through FailureRow, which has
 * the same six fields as a measured one.
 */
#include "harness/lines/ReportLines.h"

std::string ValidationLine(const TValidationEntry &Entry) {
  // The chain starts from a std::string, so tab and digit are appended as characters, not summed
  // as integers.
  return Entry.Name + '\t' + Entry.Digit + '\t' + (Entry.Passed ? "Passed" : "Failed");
}

std::string BenchmarkLine(const TBenchmarkEntry &Entry) {
  if (Entry.Failed) return FailureRow(Entry.Name, Entry.Digit);
  return Entry.Name + '\t' + Entry.Digit + '\t' + std::to_string(Entry.B1) + '\t' + std::to_string(Entry.B2) + '\t' +
         std::to_string(Entry.B3) + '\t' + std::to_string(Entry.Total());
}

std::string FailureRow(const std::string &Name, char Digit) {
  return Name + '\t' + Digit + "\tFailed\t9999\t9999\t9999";
}

std::string AlignLine(const std::string &Name, char Digit) { return Name + '\t' + Digit; }
