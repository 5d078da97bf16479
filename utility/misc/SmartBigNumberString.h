#pragma once
// Short texts for big numbers: "12.3K", "1.23M", ... with the digits cut, not rounded.
#include <string>

namespace utility {

class SmartBigNumberString {
 public:
  // Index n is the suffix of 1000^n: "", "K", "M", "B", "T", then "aa" to "zz" and "AA" to "ZZ".
  static const std::string& Unit(int n);
  static constexpr int kMaxUnit = 56;

  // Values below 1 round to "0" or "1" (halves to even); a negative value is "-" and its magnitude's
  // text; NaN and infinities give "0" with a warning. Beyond 1000^56 the last suffix stays.
  static std::string GetSmartBigNumberString(double value);
};

}  // namespace utility
