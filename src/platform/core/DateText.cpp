/*
 * Gives today's date from a replaceable clock and writes dates as English text. Today asks one
 * clock shared by the whole process and falls back to the system's local date while it is empty.
 * No lock guards that clock, so it must not be set while another thread calls Today.
 */
#include "DateText.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::chrono::year_month_day SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 126 and 11 make December 2026.
  return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

DateClock& Clock() {
  static DateClock clock;
  return clock;
}

}  // namespace

std::chrono::year_month_day Today() { return Clock() ? Clock()() : SystemToday(); }

DateClock SetDateClock(DateClock clock) {
  DateClock previous = std::move(Clock());
  Clock() = std::move(clock);
  return previous;
}

std::string FormatLongDate(const std::chrono::year_month_day& date) {
  static constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
  const unsigned month = static_cast<unsigned>(date.month());
  char text[64];
  // A month outside 1 to 12 gets an empty name instead of an index past the table.
  std::snprintf(text, sizeof text, "%s %02u, %d", month >= 1 && month <= 12 ? kMonths[month - 1] : "",
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

}  // namespace platform
