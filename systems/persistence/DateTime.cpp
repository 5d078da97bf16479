/*
 * Converts a calendar date and time of day to ticks by counting whole days first; the arguments
 * are not range-checked.
 */
#include "systems/persistence/DateTime.h"

namespace systems {

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  // Days since 0001-01-01 by the days-from-civil method (years counted from March).
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // With March as month 0 the leap day comes last, so (153 * m + 2) / 5 is the days before month
  // m: April, m = 1, gives 31.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const std::int64_t daysSinceMarch0000 = era * 146097 + dayOfEra;
  // 0001-01-01 is day 306 counted from 0000-03-01.
  const std::int64_t days = daysSinceMarch0000 - 306;
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime{seconds * kTicksPerSecond, kind};
}

}  // namespace systems
