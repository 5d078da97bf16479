#pragma once
// EnumNames<E>: the one table of an enum's names, shared by the stored-value codecs, the content
// loader and the type registry. Each enum header specialises it with its full name, whether it is a
// flags enum, and its entries in declaration order.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace systems {

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

template <class E>
struct EnumNames;  // specialised per enum: kFullName, kFlags, kEntries

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kEntries;
  EnumNames<E>::kFullName;
};

// The exact name of a value, none for a value without one.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& entry : EnumNames<E>::kEntries) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

// The value of an exact (case-sensitive) name.
template <NamedEnum E>
constexpr std::optional<E> EnumValue(std::string_view name) {
  for (const auto& entry : EnumNames<E>::kEntries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
  return EnumName(value).has_value();
}

}  // namespace systems
