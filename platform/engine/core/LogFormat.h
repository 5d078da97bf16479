#pragma once
// Format("{0} of {1}", a, b): numbered placeholders filled with each argument's text. A placeholder
// with no argument stays as written; "{{" and "}}" are literal braces. Numbers use the shortest text
// that reads back the same ("0.5", "3"); bools read "True" / "False".
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Shortest round-trip text; "NaN", "Infinity", "-Infinity" for the special values.
std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatNumber(long long value);
std::string FormatNumber(unsigned long long value);

// The text of one argument: strings as they are, chars as one character, bools, numbers, and any
// type with a ToString() member.
template <class T>
std::string FormatText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>) {
      return FormatNumber(value);
    } else {
      return FormatNumber(static_cast<double>(value));
    }
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return FormatNumber(static_cast<long long>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return FormatNumber(static_cast<unsigned long long>(value));
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    return value.ToString();
  } else {
    static_assert(!sizeof(T), "Format has no text for this argument type");
  }
}

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
  return FormatWith(pattern, std::vector<std::string>{FormatText(arguments)...});
}

}  // namespace engine
