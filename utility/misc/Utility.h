#pragma once
// The library's loose helpers: type look-up by name, the UTF+8 time stamp, and text conversions.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utility/time/DateTime.h"

namespace engine {
class TypeInfo;
}

namespace utility {

class Utility {
 public:
  // One exact full-name look-up in the type registry; none when no type has that name.
  static const engine::TypeInfo* GetType(std::string_view TypeName);

  // Whole seconds since 1970-01-01 00:00 on the UTC+8 wall clock: the engine's wall clock plus 8 h,
  // rounded to the nearest second (a half to the even neighbour).
  static std::int64_t GetTimeStamp();
  // The UTC+8 wall-clock date and time of a stamp.
  static DateTime GetDateTimeFromTimeStamp(std::int64_t timestamp);

  // The text's UTF-8 bytes in standard Base64, and back; Base64Decode throws engine::Error on input
  // that is not Base64.
  static std::string Base64Encode(std::string_view text);
  static std::string Base64Decode(std::string_view text);
  // UTF-8; the empty text when the bytes are not valid UTF-8.
  static std::string BytesToString(const std::vector<std::uint8_t>& bytes);
  static std::vector<std::uint8_t> StringToBytes(std::string_view text);
};

}  // namespace utility
