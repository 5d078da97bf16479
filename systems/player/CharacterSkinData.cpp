/*
 * Answers lookups in the character's look tables, by position, by id or by colour. Positional
 * lookups turn the index or enum value into a table position, check it against the table's current
 * size and fall back with a warning, so a bad value does not stop the caller. Body effects build
 * on the body lookup and then choose a list by colour. The sprite functions work on a set passed
 * in by the caller and use none of this object's tables.
 */
#include "systems/player/CharacterSkinData.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"

namespace systems {
namespace {

std::string Number(int value) { return std::to_string(value); }

// Shared warning of the lookups; answer names the fallback that the caller then returns itself.
void OutOfRange(const char* what, int value, const char* answer) {
  engine::Log::Warning(std::string(what) + " " + Number(value) + " is out of range: " + answer + " is used");
}

const FaceSpriteData& FaceAt(const std::vector<FaceSpriteData>& table, int index, const char* what) {
  static const FaceSpriteData empty;
  // The sign is tested before the cast, since -1 as std::size_t would become a huge number. With
  // three entries, index 3 or -1 gives entry 0.
  if (index >= 0 && static_cast<std::size_t>(index) < table.size()) return table[static_cast<std::size_t>(index)];
  OutOfRange(what, index, "entry 0");
  return table.empty() ? empty : table.front();
}

// A result of 0 can mean either a match at the first entry or no match, so callers cannot use it
// to test whether an id exists. With duplicate ids the lowest position wins.
int IndexById(const std::vector<FaceSpriteData>& table, const std::string& id) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].id == id) return static_cast<int>(i);
  }
  return 0;
}

// Draws from the current engine's generator, so an engine must be current when this is called.
int RandomIndex(std::size_t length) {
  return engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(length));
}

}  // namespace

std::string CharacterSkinData::GetID() const { throw engine::Error("not implemented"); }

const FaceSpriteData& CharacterSkinData::GetEye(int index) const { return FaceAt(eyesData, index, "Eye index"); }

const FaceSpriteData& CharacterSkinData::GetMouth(int index) const {
  return FaceAt(mouthData, index, "Mouth index");
}

const BodyData& CharacterSkinData::GetBody(BodyType type) const {
  static const BodyData empty;
  const int index = static_cast<int>(type);
  if (index >= 0 && static_cast<std::size_t>(index) < bodyData.size()) return bodyData[static_cast<std::size_t>(index)];
  // Reached only when the value has no entry in the table. None then gets the first body too, but
  // without a warning.
  if (type != BodyType::None) OutOfRange("Body type", index, "entry 0");
  return bodyData.empty() ? empty : bodyData.front();
}

SpriteRef CharacterSkinData::GetMiniMapIcon(ColorType colour) const {
  // The enum value is the position in the table, so the icons must be stored in the order of the
  // colour values. A table with three icons has none for value 3, which is logged and gives an
  // empty reference.
  const int index = static_cast<int>(colour);
  if (index >= 0 && static_cast<std::size_t>(index) < colorMiniMapIcon.size()) {
    return colorMiniMapIcon[static_cast<std::size_t>(index)];
  }
  if (colour != ColorType::NoColor) OutOfRange("Colour", index, "no icon");
  return {};
}

GradientColor CharacterSkinData::GetGradient(ColorType colour) const {
  const int index = static_cast<int>(colour);
  if (index >= 0 && static_cast<std::size_t>(index) < gradientColors.size()) {
    return gradientColors[static_cast<std::size_t>(index)];
  }
  if (colour != ColorType::NoColor) OutOfRange("Colour", index, "the first gradient");
  // The gradient is returned by value, so an empty table can be answered with a default one
  // without a static.
  return gradientColors.empty() ? GradientColor{} : gradientColors.front();
}

std::string CharacterSkinData::GetTextColorMaterial(ColorType colour) {
  // IsTeamColour bounds the value by the array's size, which makes the unchecked index valid.
  // Reordering the colour values requires the same reordering of the tags.
  if (IsTeamColour(colour)) return std::string(textColorMaterail[static_cast<std::size_t>(colour)]);
  if (colour != ColorType::NoColor) OutOfRange("Colour", static_cast<int>(colour), "no material");
  return {};
}

const std::vector<TemplateRef>& CharacterSkinData::GetBodyColorLoopEffect(BodyType body, ColorType colour) const {
  static const std::vector<TemplateRef> none;
  // The body is resolved before the colour, so an out-of-range body is logged even when the colour
  // is NoColor. The returned list belongs to that body entry, or is the static empty one, and must
  // not be used after bodyData changes.
  const BodyData& data = GetBody(body);
  switch (colour) {
    case ColorType::NoColor:
      return none;
    case ColorType::Yellow:
      return data.loopEffectsYellow;
    case ColorType::Blue:
      return data.loopEffectsBlue;
    case ColorType::Green:
      return data.loopEffectsGreen;
    case ColorType::Pink:
      return data.loopEffectsPink;
    case ColorType::Purple:
      return data.loopEffectsPurple;
  }
  // Only a number that matches no named colour gets here, for example one cast from an integer.
  OutOfRange("Colour", static_cast<int>(colour), "no effect");
  return none;
}

int CharacterSkinData::GetEyeIndexById(const std::string& id) const { return IndexById(eyesData, id); }

int CharacterSkinData::GetMouthIndexById(const std::string& id) const { return IndexById(mouthData, id); }

int CharacterSkinData::GetRandomEye() const { return RandomIndex(eyesData.size()); }

int CharacterSkinData::GetRandomMouth() const { return RandomIndex(mouthData.size()); }

// Returns the slot as it is: a colour without a sprite gives an empty reference, with no fallback
// to noColor and no warning, unlike GetSpriteByColor.
SpriteRef CharacterSkinData::GetColorSprite(const ColorSpriteData& sprites, ColorType colour) {
  switch (colour) {
    case ColorType::NoColor:
      return sprites.noColor;
    case ColorType::Yellow:
      return sprites.yellow;
    case ColorType::Blue:
      return sprites.blue;
    case ColorType::Green:
      return sprites.green;
    case ColorType::Pink:
      return sprites.pink;
    case ColorType::Purple:
      return sprites.purple;
  }
  return {};
}

void CharacterSkinData::SetColorSprite(ColorSpriteData& sprites, ColorType colour, const SpriteRef& sprite) {
  SpriteRef* slot = nullptr;
  switch (colour) {
    case ColorType::Yellow:
      slot = &sprites.yellow;
      break;
    case ColorType::Blue:
      slot = &sprites.blue;
      break;
    case ColorType::Green:
      slot = &sprites.green;
      break;
    case ColorType::Pink:
      slot = &sprites.pink;
      break;
    case ColorType::Purple:
      slot = &sprites.purple;
      break;
    case ColorType::NoColor:
      break;
  }
  // NoColor and unnamed values leave the slot null, so the noColor sprite cannot be replaced
  // through this function.
  if (slot == nullptr) return;
  *slot = sprite;
  // An empty sprite is accepted and clears the slot; the check avoids asking it for a name.
  engine::Log::Info("SetColorSprite：" + (sprite ? sprite->Name() : std::string()));
}

}  // namespace systems
