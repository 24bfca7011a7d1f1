#pragma once
// Today's date for pages, PDF files and drawings, from a clock that tests can replace.
#include <functional>
#include <string>

namespace platform {

struct Date {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// The clock in force (the system's local date unless a test set another).
Date Today();
// Replaces the clock; an empty function brings the system clock back.
void SetClock(std::function<Date()> clock);

// "mmmm dd, yyyy" with English month names whatever the locale: "March 04, 2026".
std::string LongDateText(const Date& date);
inline std::string TodayText() { return LongDateText(Today()); }

}  // namespace platform
