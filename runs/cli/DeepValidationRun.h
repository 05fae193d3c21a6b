#pragma once
// The unattended deep validation: started with "--deep-validate", it runs
// the deep suite over every entry of the candidate list and appends one
// block (the two header lines, one line per entry, one empty line) to its
// own results file StrComp_<version>_DeepValidation_<target>.txt, with the
// same guarantees as the other results files; then the program ends.
//
//   if (DeepValidateRequested(ProgramArguments())) RunUnattendedDeepValidation(Form);
//
// Exit status 0 when the block is written, whatever the verdicts. When it
// cannot be written, the error is shown, the whole block goes to standard
// error, and, where nobody can answer a message box, the program exits with
// status 1; otherwise the window stays open, as after a failed -V.

#include <functional>
#include <string>
#include <vector>

class TMainForm;

constexpr const char *DeepValidateOption = "--deep-validate";

bool DeepValidateRequested(const std::vector<std::string> &Arguments);

std::string DeepValidationFileNameFor(const std::string &Version, const std::string &TargetTag);

// Hears of each entry once it has run: its number from 1, how many there
// are, and its line.
using TDeepProgress = std::function<void(int Done, int Count, const std::string &Line)>;

// The lines of every listed entry, in list order.
std::vector<std::string> DeepValidateEveryEntry(const TDeepProgress &Progress = nullptr);

// "deep validation 14/64: StrComp_BNT_IA32_24_b Deep Failed, Wrong order"
std::string DeepProgressLine(int Done, int Count, const std::string &Line);
// "StrComp_BNT_IA32_24_b Deep Failed, Wrong order"
std::string DeepProgressSummary(const std::string &Line);

void RunUnattendedDeepValidation(TMainForm &Form);
