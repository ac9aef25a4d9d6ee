// The days of the diary: a calendar date, its texts and the days around it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace forkwise {

using Date = std::chrono::year_month_day;

// "2026-12-20", as the diary stores it and the command line takes it.
std::string date_text(Date date);
// A date written as date_text writes it, of the years 1900 to 9999; empty
// for anything else (a day that no month has, other separators).
std::optional<Date> parse_date(std::string_view text);
// "Sunday 20 December 2026", as the screens and reports head a day.
std::string long_date_text(Date date);
// "Sun 20 Dec", for a row of the week report.
std::string short_date_text(Date date);
Date add_days(Date date, int days);

}  // namespace forkwise
