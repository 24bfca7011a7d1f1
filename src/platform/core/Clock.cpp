/*
 * Reads the current date through one replaceable function shared by the whole process, falling
 * back to the system's local time where that function is empty, and writes dates out with fixed
 * English month names.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::function<Date()>& ClockFunction() {
  static std::function<Date()> clock;
  return clock;
}

Date SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, so 126 and 2 become 2026 and 3.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

Date Today() {
  const auto& clock = ClockFunction();
  return clock ? clock() : SystemToday();
}

void SetClock(std::function<Date()> clock) { ClockFunction() = std::move(clock); }

std::string LongDateText(const Date& date) {
  static constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
  // A month outside 1 to 12 is written as January, which keeps the index inside the table.
  const int m = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %02d, %04d", kMonths[m], date.day, date.year);
  return buffer;
}

}  // namespace platform
