#pragma once
// The character's look, built from four values (colour, body, eyes, mouth) out of the skin data: the
// body instance with its colour's mesh, the two faces painted from their sprites, the colour's loop
// effects, the shadow and the mini-map icon. Serves the players and the lobby preview alike.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Behaviour.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/player/FaceSpriteData.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine

namespace render {
class Material;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
}  // namespace render

namespace systems {
class CharacterSkinData;
}

namespace gameplay {

class CharacterBodyViewLinker;

class PlayerSkin : public engine::Cloneable<PlayerSkin, engine::Behaviour> {
 public:
  using ColorType = systems::ColorType;
  using BodyType = systems::BodyType;

  engine::Ref<engine::Transform> characterViewRoot;
  engine::Ref<engine::Node> shadowObject;
  engine::Ref<engine::Transform> effectRoot;
  engine::Ref<engine::Transform> sharedEffectRoot;
  engine::Ref<render::SpriteRenderer> miniMapIcon;

  std::shared_ptr<render::Material> eyesMtl;
  std::shared_ptr<render::Sprite> eyesSprite;
  engine::Vec2 eyesTile;
  engine::Vec2 eyesOffset;
  std::shared_ptr<render::Material> mouthMtl;
  std::shared_ptr<render::Sprite> mouthSprite;
  engine::Vec2 mouthTile;
  engine::Vec2 mouthOffset;

  std::int32_t lastBody = -1;
  std::int32_t lastColor = -1;
  std::int32_t lastEyes = -1;
  std::int32_t lastMouth = -1;
  engine::Ref<CharacterBodyViewLinker> bodyLinker;

  // The skin data of this engine's PlayerSystem; null before the systems exist.
  static const systems::CharacterSkinData* characterSkinData();
  // The body mesh of the last colour; null without a body or for NoColor.
  render::MeshRenderer* renderer() const;

  void SetSkin(ColorType colorType, BodyType bodyType, int eyesIndex, int mouthIndex);
  void SetRandomSkin();
  static void SetFixVectors(const systems::FaceSpriteData& face, BodyType body, engine::Vec2& tile, engine::Vec2& offset);

  // The sprite behind a skin-data reference; null for a placeholder or nothing.
  static std::shared_ptr<render::Sprite> SpriteOf(const engine::Object* reference);
  // Where a sprite sits in its texture as a material's tile and offset; the whole texture for none.
  static void TileAndOffset(const render::Sprite* sprite, engine::Vec2& tile, engine::Vec2& offset);

 private:
  void RebuildEffects(const systems::CharacterSkinData& skins, BodyType body, ColorType colour);
  void RebuildBody(const systems::CharacterSkinData& skins, BodyType body);
  // Paints one face quad; returns its material (the quad's own copy).
  static std::shared_ptr<render::Material> ApplyFace(render::MeshRenderer* quad, const systems::FaceSpriteData& face,
                                                     ColorType spriteColour, BodyType body,
                                                     std::shared_ptr<render::Sprite>& sprite, engine::Vec2& tile,
                                                     engine::Vec2& offset);
};

}  // namespace gameplay
