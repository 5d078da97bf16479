#pragma once
// The rules the loaded content must keep (ids, counts, ranges, the song timing, references, terms and
// the audio player's mixer on the engine), run at load and in the tests. Other layers add their own
// checks. Tables of files that failed to read are not checked further.
#include <functional>
#include <string>

#include "content/load/ContentErrors.h"
#include "content/load/GameContent.h"

namespace content {

class ContentValidator {
 public:
  using Check = std::function<void(const GameContent& content, ContentErrors& errors)>;

  // Process-wide; register at start-up.
  static void AddCheck(const std::string& name, Check check);
  static void Validate(const GameContent& content, ContentErrors& errors);

  // `member[index] "id"` (without the id part when it is empty), as the loader labels records.
  static std::string Label(const std::string& member, std::size_t index, const std::string& id = "");
  // Seconds in the shortest form, to a millisecond: 70, 2.452.
  static std::string Seconds(double seconds);
};

}  // namespace content
