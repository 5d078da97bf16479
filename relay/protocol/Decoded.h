#pragma once
// The outcome of decoding outside input: a value, or the reason there is none.
#include <optional>
#include <string>
#include <utility>

namespace relay {

template <class T>
struct Decoded {
  std::optional<T> value;
  std::string error;

  static Decoded Ok(T v) { return Decoded{std::move(v), {}}; }
  static Decoded Fail(std::string reason) { return Decoded{std::nullopt, std::move(reason)}; }
  explicit operator bool() const { return value.has_value(); }
};

}  // namespace relay
