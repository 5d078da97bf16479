#pragma once
// A calendar date and time of day without a time zone.
#include <compare>
#include <cstdint>
#include <string>

namespace utility {

struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Whole seconds after 1970-01-01 00:00:00 (negative before it).
  static DateTime FromSecondsSince1970(std::int64_t seconds);
  std::int64_t SecondsSince1970() const;
  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace utility
