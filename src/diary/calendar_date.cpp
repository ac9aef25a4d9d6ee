/*
 * Turns dates into text and back and steps them by days. Weekdays and day steps go through
 * sys_days, a plain count of days, while the names come from the tables here and so do not follow
 * the locale.
 */
#include "diary/calendar_date.h"

#include <array>
#include <cstdio>

namespace forkwise {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

std::string_view weekday_name(Date date) {
  // c_encoding() runs from 0 for Sunday to 6 for Saturday, the order of kWeekdays.
  return kWeekdays[std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()];
}
// Months count from 1, so December, 12, reads index 11. A month of 0 would wrap to an index far
// outside the table.
std::string_view month_name(Date date) { return kMonths[static_cast<unsigned>(date.month()) - 1]; }

bool all_digits(std::string_view text) {
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return !text.empty();
}

// Expects digits only and does not check for overflow; parse_date passes at most four.
int number(std::string_view digits) {
  int value = 0;
  for (const char ch : digits) value = value * 10 + (ch - '0');
  return value;
}

}  // namespace

std::string date_text(Date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<Date> parse_date(std::string_view text) {
  // The size is tested first, so that positions 4 and 7 exist when they are read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view year = text.substr(0, 4);
  const std::string_view month = text.substr(5, 2);
  const std::string_view day = text.substr(8, 2);
  if (!all_digits(year) || !all_digits(month) || !all_digits(day)) return std::nullopt;
  const Date date{std::chrono::year(number(year)), std::chrono::month(static_cast<unsigned>(number(month))),
                  std::chrono::day(static_cast<unsigned>(number(day)))};
  // ok() refuses 2026-02-30 and a month or day of 0, but accepts 2028-02-29, a leap day.
  if (!date.ok() || date.year() < std::chrono::year(1900)) return std::nullopt;
  return date;
}

std::string long_date_text(Date date) {
  return std::string(weekday_name(date)) + " " + std::to_string(static_cast<unsigned>(date.day())) + " " +
         std::string(month_name(date)) + " " + std::to_string(static_cast<int>(date.year()));
}

std::string short_date_text(Date date) {
  char day[4];
  std::snprintf(day, sizeof day, "%2u", static_cast<unsigned>(date.day()));
  return std::string(weekday_name(date).substr(0, 3)) + " " + day + " " +
         std::string(month_name(date).substr(0, 3));
}

// The day count carries over month and year ends: 2026-12-31 plus 1 is 2027-01-01. Negative days
// go back.
Date add_days(Date date, int days) { return Date(std::chrono::sys_days(date) + std::chrono::days(days)); }

}  // namespace forkwise
