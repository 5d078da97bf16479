#pragma once
// Codec of a 2D vector member: "__v2." + the components joined by ";" in the shortest round-trip
// form. Reading drops 5 characters unchecked and parses the first 2 parts; missing parts are
// unreadable, extra parts are ignored.
#include <string>
#include <string_view>

#include "platform/engine/math/Vec2.h"
#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct Vector2FieldHandler {
  using Value = engine::Vec2;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr std::string_view kPrefix = "__v2.";

  static std::string Format(const engine::Vec2& value);
  static bool Parse(std::string_view text, engine::Vec2& out, std::string& error);

  static void Write(IPrefsProvider& provider, const std::string& key, const engine::Vec2& value);
  static bool Read(IPrefsProvider& provider, const std::string& key, engine::Vec2& out, std::string& error);
};

}  // namespace systems
