/*
 * Formats one fixed time under two locales, then checks the shape of the current date and time.
 */
#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <regex>

namespace {
std::tm SampleTime() {
  std::tm T{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
  T.tm_year = 2025 - 1900;
  T.tm_mon = 11;
  T.tm_mday = 2;
  T.tm_hour = 7;
  T.tm_min = 4;
  T.tm_sec = 9;
  return T;
}
}  // namespace

TEST(RegionalSettings, FollowTheLocalesShortDateAndLongTime) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EXPECT_EQ(ShortDateText(SampleTime()), "12/02/25");
  EXPECT_EQ(LongTimeText(SampleTime()), "07:04:09");
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(ShortDateText(SampleTime()), "02.12.2025");
    EXPECT_EQ(LongTimeText(SampleTime()), "07:04:09");
  }
  // The locale is process-wide, and the patterns below fit the C forms only.
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(std::regex_match(CurrentShortDate(), std::regex("\\d\\d/\\d\\d/\\d\\d")));
  EXPECT_TRUE(std::regex_match(CurrentLongTime(), std::regex("\\d\\d:\\d\\d:\\d\\d")));
}
