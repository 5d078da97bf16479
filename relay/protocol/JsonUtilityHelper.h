#pragma once
// JSON of the relay's HTTP bodies. Arrays travel as the field "Items" of a wrapping object; a text that
// is not "[" ... "]" is refused. Missing fields keep their defaults and unknown ones are ignored; null
// in a text field reads as empty text, but a room whose id is null is left out of its list. Any other
// wrong type or a number outside its field's range fails the whole decode.
#include <string>
#include <string_view>
#include <vector>

#include "relay/protocol/Decoded.h"

namespace relay {

class JsonUtilityHelper {
 public:
  static constexpr const char* kNotAnArrayError = "The input json string is not a Json Array";

  // Defined for Room and RelayAddress.
  template <class T>
  static Decoded<std::vector<T>> FromJson(std::string_view json);
  template <class T>
  static Decoded<T> FromJsonObject(std::string_view json);

  // Compact unless pretty; an array is written as {"Items": [...]}.
  template <class T>
  static std::string ToJson(const std::vector<T>& items, bool pretty = false);
  template <class T>
  static std::string ToJsonObject(const T& item, bool pretty = false);
  // The bare array text, as the relay's bodies carry it.
  template <class T>
  static std::string ToJsonArray(const std::vector<T>& items);
};

}  // namespace relay
