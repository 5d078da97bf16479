#pragma once
// A date and time as the stored records know it: 100-nanosecond ticks since 0001-01-01 and a kind.
#include <cstdint>

namespace systems {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // From a proleptic Gregorian date and time of day.
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                            DateTimeKind kind = DateTimeKind::Unspecified);

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace systems
