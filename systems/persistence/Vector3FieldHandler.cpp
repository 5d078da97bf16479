/*
 * Stores a 3D vector as a single string entry, with the text form kept in Format and Parse and the
 * provider access in Write and Read.
 */
#include "systems/persistence/Vector3FieldHandler.h"

#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsVectorParts.h"

namespace systems {

std::string Vector3FieldHandler::Format(const engine::Vec3& value) {
  return std::string(kPrefix) + FormatFloat(value.x) + ";" + FormatFloat(value.y) + ";" + FormatFloat(value.z);
}

// The text "__v3.0;1;0.25" gives (0, 1, 0.25). A 2D text such as "__v2.1;2" gets past the
// unchecked prefix but fails for having two parts, and out is assigned only after all three are
// read.
bool Vector3FieldHandler::Parse(std::string_view text, engine::Vec3& out, std::string& error) {
  float parts[3];
  if (!ParseVectorParts(text, parts, 3, error)) return false;
  out = engine::Vec3(parts[0], parts[1], parts[2]);
  return true;
}

void Vector3FieldHandler::Write(IPrefsProvider& provider, const std::string& key, const engine::Vec3& value) {
  provider.SetString(key, Format(value));
}

bool Vector3FieldHandler::Read(IPrefsProvider& provider, const std::string& key, engine::Vec3& out,
                               std::string& error) {
  return Parse(provider.GetString(key, ""), out, error);
}

}  // namespace systems
