#pragma once
// Scales the number inside a shop's price text, keeping its currency and separators where they were.
#include <string>
#include <string_view>

namespace utility {

class PriceHelper {
 public:
  // "$0.99" x 2 gives "$2.00"; a number ending in 9 is first raised by 1 (29 becomes 30). A text with no
  // digit comes back unchanged. A product too short for its decimal separator gets zeros on the left
  // ("$0.05" x 0.5 gives "$0.02"); a thousands separator with no digit left of it is dropped ("$1,200" x
  // 0.5 gives "$600").
  static std::string GetTimesStringResultByPriceText(std::string_view originalPrice, float times);
};

}  // namespace utility
