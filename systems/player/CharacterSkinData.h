#pragma once
// The character's looks per team colour: bodies, face skins, mini-map icons, gradients and rich-text
// colour tags (editor data). Its GetID is not implemented and fails when called.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "systems/data/AssetRefs.h"
#include "systems/data/QueryableData.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/player/BodyData.h"
#include "systems/player/ColorSpriteData.h"
#include "systems/player/FaceSpriteData.h"
#include "systems/player/GradientColor.h"

namespace systems {

class CharacterSkinData : public engine::Cloneable<CharacterSkinData, QueryableData> {
 public:
  using ColorType = systems::ColorType;
  using BodyType = systems::BodyType;

  // Five rich-text material tags, in colour order.
  static constexpr std::array<std::string_view, 5> textColorMaterail = {
      "<material=\"Chewy-Regular_PlayerItem_Yellow\">", "<material=\"Chewy-Regular_PlayerItem_Blue\">",
      "<material=\"Chewy-Regular_PlayerItem_Green\">", "<material=\"Chewy-Regular_PlayerItem_Pink\">",
      "<material=\"Chewy-Regular_PlayerItem_Purple\">"};

  std::vector<SpriteRef> colorMiniMapIcon;
  std::vector<BodyData> bodyData;
  std::vector<FaceSpriteData> eyesData;
  std::vector<FaceSpriteData> mouthData;
  std::vector<GradientColor> gradientColors;
  // Editor-side names, not read at run time.
  std::string eyesFolder = "Assets/_Game/Character/Eyes/";
  std::string mouthFolder = "Assets/_Game/Character/Mouth/";
  std::vector<std::string> fileEntries;

  std::string GetID() const override;

  // Lookups for indexes and colours that may come from peers: out of range gives entry 0 or the
  // NoColor answer, with a warning; a legal NoColor gives no warning.
  const FaceSpriteData& GetEye(int index) const;
  const FaceSpriteData& GetMouth(int index) const;
  const BodyData& GetBody(BodyType type) const;
  // No icon for NoColor.
  SpriteRef GetMiniMapIcon(ColorType colour) const;
  // The first pair for NoColor.
  GradientColor GetGradient(ColorType colour) const;
  // Empty text for NoColor.
  static std::string GetTextColorMaterial(ColorType colour);
  // The body's effects of the colour; none for NoColor.
  const std::vector<TemplateRef>& GetBodyColorLoopEffect(BodyType body, ColorType colour) const;
  // The sprite of the colour; the noColor sprite for NoColor, another value or a missing sprite.
  static SpriteRef GetSpriteByColor(const ColorSpriteData& sprites, ColorType colour) {
    return sprites.GetSpriteByColor(colour);
  }

  // The index of the first skin with the id; 0 when none matches.
  int GetEyeIndexById(const std::string& id) const;
  int GetMouthIndexById(const std::string& id) const;
  // A uniform index in [0, length).
  int GetRandomEye() const;
  int GetRandomMouth() const;
  // The sprite of one of the five colours, noColor for NoColor, none for another value.
  static SpriteRef GetColorSprite(const ColorSpriteData& sprites, ColorType colour);
  // Stores the sprite of one of the five colours and logs it; another value does nothing.
  static void SetColorSprite(ColorSpriteData& sprites, ColorType colour, const SpriteRef& sprite);
  static bool IsTeamColour(ColorType colour) {
    return static_cast<int>(colour) >= 0 && static_cast<int>(colour) < static_cast<int>(textColorMaterail.size());
  }
};

}  // namespace systems
