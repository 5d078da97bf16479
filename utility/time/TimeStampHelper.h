#pragma once
// A rough time stamp: one reading of the wall clock plus the engine's elapsed game time since, in
// seconds, minutes, hours or days.
#include <cstdint>

namespace utility {

class TimeStampHelper {
 public:
  enum class TimeStampUnit { Second = 0, Minute = 1, Hour = 2, Day = 3 };

  static std::int64_t RoughTimeStamp();
  static bool isEverTimeStamped();
  static void RefreshTimeStampReference();
  // Whole units, by exact integer division; another unit throws "Invalid TimeStampUnit".
  static std::int64_t GetRoughTimeStamp(TimeStampUnit unit);
};

}  // namespace utility
