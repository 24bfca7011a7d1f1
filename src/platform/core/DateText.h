#pragma once
// Today's date as the pages show it, "mmmm dd, yyyy" with English month names whatever the
// locale, from a clock that tests can replace.
#include <chrono>
#include <functional>
#include <string>

namespace platform {

using DateClock = std::function<std::chrono::year_month_day()>;

// The date of the clock in force (the system's local date unless a test set one).
std::chrono::year_month_day Today();
// Sets the clock and returns the previous one; an empty clock restores the system's.
DateClock SetDateClock(DateClock clock);

// "December 14, 2026".
std::string FormatLongDate(const std::chrono::year_month_day& date);

}  // namespace platform
