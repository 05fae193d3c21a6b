#pragma once
// The names of the results files: a kind and the machine's target tag.

#include <string>

// The processor part of the results-file names: for the generic targets
// (ordinals 0 to 4) the target name, vendor, family and model, otherwise the
// target name alone.
std::string TargetTagFor(int TargetOrdinal, const std::string &TargetName, const std::string &VendorName,
                         unsigned Family, unsigned Model);

// "StrComp_<version>_<Kind>_<tag>.txt" with Kind Validation, Benchmark,
// Results, Ranking or DeepValidation.
std::string ResultsFileNameFor(const char *Kind, const std::string &Version, const std::string &TargetTag);
