#include "gameplay/player/look/PlayerSkin.h"

#include <string>

#include "framework/ApplicationController.h"
#include "gameplay/player/look/CharacterBodyViewLinker.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/texture/BuiltinTextures.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/graphic/SpriteAsset.h"
#include "systems/enums/EnumNames.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayerSystem.h"

namespace gameplay {
namespace {

void SetActive(engine::Node* node, bool active) {
  if (node != nullptr) node->SetActive(active);
}

void SetActive(engine::Transform* transform, bool active) {
  if (transform != nullptr) transform->GetNode().SetActive(active);
}

// Destruction waits for the end of the frame; hidden now, the old instance shows nothing meanwhile.
void DestroyChildren(engine::Transform& root) {
  std::vector<engine::Node*> children;
  for (const auto& child : root.GetNode().Children()) children.push_back(child.get());
  for (engine::Node* child : children) {
    child->SetActive(false);
    engine::Destroy(child);
  }
}

engine::Node* PlaceUnder(const engine::Template& source, engine::Transform& parent) {
  engine::Node* made = engine::Instantiate(source, &parent);
  engine::Transform& t = made->GetTransform();
  t.SetLocalPosition({});
  t.SetLocalRotation(engine::Quat::Identity());
  t.SetLocalScale(engine::Vec3::One());
  return made;
}

std::string NameOf(auto value) {
  const auto name = systems::EnumName(value);
  return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

}  // namespace

const systems::CharacterSkinData* PlayerSkin::characterSkinData() {
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr) return nullptr;
  auto* players = application->GetAssetLifeCycle<systems::PlayerSystem>();
  return players != nullptr ? players->characterSkinData.Get() : nullptr;
}

render::MeshRenderer* PlayerSkin::renderer() const {
  CharacterBodyViewLinker* linker = bodyLinker.Get();
  return linker != nullptr ? linker->GetBodyMesh(static_cast<ColorType>(lastColor)) : nullptr;
}

std::shared_ptr<render::Sprite> PlayerSkin::SpriteOf(const engine::Object* reference) {
  const auto* asset = dynamic_cast<const ui::SpriteAsset*>(reference);
  return asset != nullptr ? asset->sprite : nullptr;
}

void PlayerSkin::TileAndOffset(const render::Sprite* sprite, engine::Vec2& tile, engine::Vec2& offset) {
  if (sprite == nullptr || sprite->Texture() == nullptr) {
    tile = {1.0f, 1.0f};
    offset = {0.0f, 0.0f};
    return;
  }
  const render::SpriteRect r = sprite->TextureRect();
  const auto w = static_cast<float>(r.textureWidth);
  const auto h = static_cast<float>(r.textureHeight);
  tile = {r.width / w, r.height / h};
  offset = {r.xMin / w, r.yMax / h - tile.y};
}

void PlayerSkin::SetFixVectors(const systems::FaceSpriteData& face, BodyType body, engine::Vec2& tile,
                               engine::Vec2& offset) {
  for (const systems::FaceSpriteFixVectors& fix : face.fixVectors) {
    if (fix.bodyType != body) continue;
    tile = tile + fix.tile;
    offset = offset + fix.offset;
  }
}

void PlayerSkin::SetSkin(ColorType colorType, BodyType bodyType, int eyesIndex, int mouthIndex) {
  const bool shown = colorType != ColorType::NoColor;
  SetActive(shadowObject.Get(), shown);
  SetActive(sharedEffectRoot.Get(), shown);
  SetActive(effectRoot.Get(), shown);
  SetActive(characterViewRoot.Get(), shown);
  // Invisible: the last values stay, so the same look comes back without rebuilding.
  if (!shown) return;
  const systems::CharacterSkinData* skins = characterSkinData();
  if (skins == nullptr) {
    engine::Log::Warning("No skin data: the look is not built", this);
    return;
  }
  const auto body = static_cast<std::int32_t>(bodyType);
  const auto colour = static_cast<std::int32_t>(colorType);
  const bool sameEffects = lastBody != -1 && lastColor != -1 && lastBody == body && lastColor == colour;
  if (!sameEffects) RebuildEffects(*skins, bodyType, colorType);
  if (render::SpriteRenderer* icon = miniMapIcon.Get()) icon->SetSprite(SpriteOf(skins->GetMiniMapIcon(colorType).Get()));
  if (lastBody == -1 || lastBody != body) RebuildBody(*skins, bodyType);
  CharacterBodyViewLinker* linker = bodyLinker.Get();
  if (linker != nullptr) linker->SetBodyMesh(colorType);
  // The eyes keep their own colours; the mouth takes the player's.
  eyesMtl = ApplyFace(linker != nullptr ? linker->GetEyesMesh() : nullptr, skins->GetEye(eyesIndex), ColorType::NoColor,
                      bodyType, eyesSprite, eyesTile, eyesOffset);
  mouthMtl = ApplyFace(linker != nullptr ? linker->GetMouthMesh() : nullptr, skins->GetMouth(mouthIndex), colorType,
                       bodyType, mouthSprite, mouthTile, mouthOffset);
  lastBody = body;
  lastColor = colour;
  lastEyes = eyesIndex;
  lastMouth = mouthIndex;
}

void PlayerSkin::SetRandomSkin() {
  const systems::CharacterSkinData* skins = characterSkinData();
  if (skins == nullptr) return;
  engine::Random& random = engine::CurrentEngine().GetRandom();
  const auto colour = static_cast<ColorType>(random.Range(static_cast<int>(ColorType::Yellow),
                                                          static_cast<int>(ColorType::Purple) + 1));
  const int eyes = skins->GetRandomEye();
  const int mouth = skins->GetRandomMouth();
  engine::Log::Info("SetRandomSkin／color:" + NameOf(colour) + ", body:" + NameOf(BodyType::C00) +
                        ", eyes:" + std::to_string(eyes) + ", mouth:" + std::to_string(mouth),
                    this);
  SetSkin(colour, BodyType::C00, eyes, mouth);
}

void PlayerSkin::RebuildEffects(const systems::CharacterSkinData& skins, BodyType body, ColorType colour) {
  engine::Transform* root = effectRoot.Get();
  if (root == nullptr) return;
  DestroyChildren(*root);
  for (const systems::TemplateRef& effect : skins.GetBodyColorLoopEffect(body, colour)) {
    if (const engine::Template* source = effect.Get()) PlaceUnder(*source, *root);
  }
}

void PlayerSkin::RebuildBody(const systems::CharacterSkinData& skins, BodyType body) {
  engine::Transform* root = characterViewRoot.Get();
  if (root == nullptr) return;
  DestroyChildren(*root);
  bodyLinker = nullptr;
  const engine::Template* source = skins.GetBody(body).body.Get();
  if (source == nullptr) return;
  engine::Node* made = PlaceUnder(*source, *root);
  bodyLinker = engine::Ref<CharacterBodyViewLinker>(made->GetComponentInChildren<CharacterBodyViewLinker>(true));
}

std::shared_ptr<render::Material> PlayerSkin::ApplyFace(render::MeshRenderer* quad, const systems::FaceSpriteData& face,
                                                        ColorType spriteColour, BodyType body,
                                                        std::shared_ptr<render::Sprite>& sprite, engine::Vec2& tile,
                                                        engine::Vec2& offset) {
  sprite = SpriteOf(systems::CharacterSkinData::GetSpriteByColor(face.sprite, spriteColour).Get());
  TileAndOffset(sprite.get(), tile, offset);
  SetFixVectors(face, body, tile, offset);
  if (quad == nullptr) return nullptr;
  std::shared_ptr<render::Material> material = quad->OwnMaterial();
  if (material == nullptr) return nullptr;
  // A placeholder sprite paints the face plain white.
  std::shared_ptr<render::TextureBase> texture = render::BuiltinTextures::White();
  if (sprite != nullptr && sprite->Texture() != nullptr) texture = sprite->Texture();
  material->SetMainTexture(std::move(texture));
  material->SetMainTextureScale(tile);
  material->SetMainTextureOffset(offset);
  return material;
}

}  // namespace gameplay
