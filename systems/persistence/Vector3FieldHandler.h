#pragma once
// Codec of a 3D vector member: "__v3." + the components joined by ";" in the shortest round-trip
// form. Reading drops 5 characters unchecked and parses the first 3 parts; missing parts are
// unreadable, extra parts are ignored.
#include <string>
#include <string_view>

#include "platform/engine/math/Vec3.h"
#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct Vector3FieldHandler {
  using Value = engine::Vec3;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr std::string_view kPrefix = "__v3.";

  static std::string Format(const engine::Vec3& value);
  static bool Parse(std::string_view text, engine::Vec3& out, std::string& error);

  static void Write(IPrefsProvider& provider, const std::string& key, const engine::Vec3& value);
  static bool Read(IPrefsProvider& provider, const std::string& key, engine::Vec3& out, std::string& error);
};

}  // namespace systems
