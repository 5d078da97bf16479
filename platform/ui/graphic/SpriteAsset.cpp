/*
 * Keeps a per-engine table from a sprite's address to its wrapper object, so repeated requests for
 * a living sprite return the same wrapper. Entries are checked when looked up and overwritten when
 * stale.
 */
#include "platform/ui/graphic/SpriteAsset.h"

#include <unordered_map>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/render/texture/Sprite.h"

namespace ui {
namespace {

struct Entry {
  std::weak_ptr<render::Sprite> sprite;
  engine::Ref<SpriteAsset> asset;
};

const engine::EngineLocal<std::unordered_map<const render::Sprite*, Entry>>& Assets() {
  static const engine::EngineLocal<std::unordered_map<const render::Sprite*, Entry>> local;
  return local;
}

}  // namespace

SpriteAsset::SpriteAsset(std::shared_ptr<render::Sprite> value) : sprite(std::move(value)) {
  if (sprite != nullptr) SetName(sprite->Name());
}

SpriteAsset* SpriteAsset::For(const std::shared_ptr<render::Sprite>& sprite) {
  if (sprite == nullptr) return nullptr;
  auto& map = Assets().Get();
  Entry& entry = map[sprite.get()];
  // An address can be reused after a sprite is freed, so the key alone proves nothing. The weak
  // pointer must still lead to this very sprite, and the wrapper must still exist, or a new one is
  // made.
  if (SpriteAsset* asset = entry.asset.Get(); asset != nullptr && entry.sprite.lock() == sprite) return asset;
  SpriteAsset* made = engine::DataAsset::Create<SpriteAsset>(sprite);
  entry = {sprite, engine::Ref<SpriteAsset>(made)};
  return made;
}

}  // namespace ui
