#pragma once
// One stored value: an exact int32, a float kept bit for bit, or a byte string. The variant index is
// the stored type number (0 int, 1 float, 2 string).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace prefs {

enum class PrefsType : int { Int = 0, Float = 1, String = 2 };

using PrefsValue = std::variant<std::int32_t, float, std::string>;

inline PrefsType TypeOf(const PrefsValue& value) { return static_cast<PrefsType>(value.index()); }

// "int", "float" or "string".
std::string_view TypeName(PrefsType type);

}  // namespace prefs
