/*
 * Stores a 2D vector as a single string entry. Write and Read only move the text to and from the
 * provider, while Format and Parse define its form and must stay in step.
 */
#include "systems/persistence/Vector2FieldHandler.h"

#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsVectorParts.h"

namespace systems {

// The vector (1.5, -2) becomes "__v2.1.5;-2"; the dot after v2 belongs to the prefix.
std::string Vector2FieldHandler::Format(const engine::Vec2& value) {
  return std::string(kPrefix) + FormatFloat(value.x) + ";" + FormatFloat(value.y);
}

bool Vector2FieldHandler::Parse(std::string_view text, engine::Vec2& out, std::string& error) {
  // Parsing into a local array keeps out unchanged when either part fails.
  float parts[2];
  if (!ParseVectorParts(text, parts, 2, error)) return false;
  out = engine::Vec2(parts[0], parts[1]);
  return true;
}

void Vector2FieldHandler::Write(IPrefsProvider& provider, const std::string& key, const engine::Vec2& value) {
  provider.SetString(key, Format(value));
}

bool Vector2FieldHandler::Read(IPrefsProvider& provider, const std::string& key, engine::Vec2& out,
                               std::string& error) {
  return Parse(provider.GetString(key, ""), out, error);
}

}  // namespace systems
