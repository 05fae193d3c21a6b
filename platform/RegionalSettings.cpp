/*
 * Formats local times with the pattern the current C locale supplies. A single strftime helper
 * serves dates and times, and the two Current functions pass it a fresh clock reading.
 */
#include "platform/RegionalSettings.h"

#include <langinfo.h>

#include <vector>

namespace {

std::string FormatTime(const char *Pattern, const std::tm &Local) {
  if (Pattern == nullptr || *Pattern == 0) return "";
  std::vector<char> Buffer(256);
  // strftime returns 0 when the text does not fit the buffer, and the result is then empty.
  const size_t Length = std::strftime(Buffer.data(), Buffer.size(), Pattern, &Local);
  return std::string(Buffer.data(), Length);
}

std::tm LocalNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local;
}

}  // namespace

std::string ShortDateText(const std::tm &Local) { return FormatTime(nl_langinfo(D_FMT), Local); }

std::string LongTimeText(const std::tm &Local) { return FormatTime(nl_langinfo(T_FMT), Local); }

std::string CurrentShortDate() { return ShortDateText(LocalNow()); }

std::string CurrentLongTime() { return LongTimeText(LocalNow()); }
