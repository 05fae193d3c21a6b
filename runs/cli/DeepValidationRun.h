#pragma once
// The option, results file and progress line of the unattended deep
// validation (app/batch/UnattendedDeepValidation.h).

#include <string>

constexpr const char *DeepValidateOption = "--deep-validate";

// The kind of its block.
constexpr const char *DeepValidationKind = "deep validation";

std::string DeepValidationFileNameFor(const std::string &Version, const std::string &TargetTag);

// "deep validation 14/64: StrComp_BNT_IA32_24_b Deep Failed, Wrong order"
std::string DeepProgressLine(int Done, int Count, const std::string &Line);
// "StrComp_BNT_IA32_24_b Deep Failed, Wrong order"
std::string DeepProgressSummary(const std::string &Line);
