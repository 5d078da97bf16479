#pragma once
// Short texts for big numbers: "12.3K", "1.23M", ... with the digits cut, not rounded.
#include <string>

namespace utility {

class SmartBigNumberString {
 public:
  // Index n is the suffix of 1000^n: "", "K", "M", "B", "T", then "aa" to "zz" and "AA" to "ZZ".
  static const std::string& Unit(int n);
  static constexpr int kMaxUnit = 56;

  // Digits of a count of the last unit written in full; a longer count is written in exponent form.
  static constexpr int kMaxCountDigits = 15;

  // Values below 1 round to "0" or "1" (halves to even); a negative value is "-" and its magnitude's
  // text; NaN and infinities give "0" with a warning. From 1000^57 on, the last suffix stays and the
  // count before it is whole ("1000ZZ" for 1e171), or in shortest exponent form past 15 digits
  // ("1e+32ZZ" for 1e200).
  static std::string GetSmartBigNumberString(double value);
};

}  // namespace utility
