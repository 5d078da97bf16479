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
};

}  // namespace systems
