/*
 * Builds results file names from a kind, a version and a target tag.
 */
#include "runs/files/ResultsFileNames.h"

#include "base/text/Format.h"

namespace {
constexpr int GenericTargetCount = 5;  // RTLReplacement and the four blended targets
}

std::string TargetTagFor(int TargetOrdinal, const std::string &TargetName, const std::string &VendorName,
                         unsigned Family, unsigned Model) {
  // Ordinal 4 still gets vendor, family and model, as in "<target>_<vendor>_F6_M15"; ordinal 5
  // gets the bare target name.
  if (TargetOrdinal < GenericTargetCount)
    return Format("%s_%s_F%d_M%d", TargetName.c_str(), VendorName.c_str(), static_cast<int>(Family),
                  static_cast<int>(Model));
  return TargetName;
}

std::string ResultsFileNameFor(const char *Kind, const std::string &Version, const std::string &TargetTag) {
  return Format("%s_%s_%s_%s.txt", "StrComp", Version.c_str(), Kind, TargetTag.c_str());
}
