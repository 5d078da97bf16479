#pragma once
// The wire id of a type or function name: h = 23, then h = h * 31 + unit for each UTF-16 unit, with
// uint32 wrap-around; the low 16 bits. Both sides compute it from the name, never from typeid.
#include <cstdint>
#include <string_view>

namespace net {

namespace detail {
constexpr std::uint32_t StableHashStep(std::uint32_t h, std::u16string_view text) {
  for (char16_t unit : text) h = h * 31u + static_cast<std::uint32_t>(unit);
  return h;
}
}  // namespace detail

constexpr std::uint16_t StableHash16(std::u16string_view name) {
  return static_cast<std::uint16_t>(detail::StableHashStep(23u, name) & 0xffffu);
}

// The hash of className + "." + member, without building the joined text.
constexpr std::uint16_t StableHash16(std::u16string_view className, std::u16string_view member) {
  std::uint32_t h = detail::StableHashStep(23u, className);
  h = h * 31u + static_cast<std::uint32_t>(u'.');
  return static_cast<std::uint16_t>(detail::StableHashStep(h, member) & 0xffffu);
}

}  // namespace net
