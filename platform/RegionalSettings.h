#pragma once
// Dates and times in the user's regional formats: the C library locale that
// start-up sets from the environment (setlocale(LC_ALL, "")).

#include <ctime>
#include <string>

// The short date format (nl_langinfo(D_FMT)) applied to a local time.
std::string ShortDateText(const std::tm &Local);

// The long time format (nl_langinfo(T_FMT)) applied to a local time.
std::string LongTimeText(const std::tm &Local);

// The same, each reading the clock at the moment of the call.
std::string CurrentShortDate();
std::string CurrentLongTime();
