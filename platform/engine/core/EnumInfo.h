#pragma once
// EnumInfo: the names of a registered enum, for content that writes enum values as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class EnumInfo {
 public:
  struct Entry {
    std::string name;
    std::int64_t value = 0;
  };

  std::string fullName;
  // The C++ enum, when it was registered from one.
  std::optional<std::type_index> type;
  // A flags enum combines its values as bits.
  bool isFlags = false;
  std::vector<Entry> entries;

  // Exact names. Several names may share a value; NameOf gives the first registered.
  std::optional<std::int64_t> ValueOf(std::string_view name) const {
    for (const Entry& e : entries) {
      if (e.name == name) return e.value;
    }
    return std::nullopt;
  }
  const std::string* NameOf(std::int64_t value) const {
    for (const Entry& e : entries) {
      if (e.value == value) return &e.name;
    }
    return nullptr;
  }

  // The name; for a flags enum without one, the names of its bits joined by ", "; otherwise the number.
  std::string ToText(std::int64_t value) const {
    if (const std::string* name = NameOf(value)) return *name;
    if (isFlags && value != 0) {
      std::string text;
      std::int64_t left = value;
      for (const Entry& e : entries) {
        if (e.value != 0 && (left & e.value) == e.value) {
          if (!text.empty()) text += ", ";
          text += e.name;
          left &= ~e.value;
        }
      }
      if (left == 0) return text;
    }
    return std::to_string(value);
  }
};

}  // namespace engine
