/*
 * Keeps sprites in the order they were added, which gives them their index; lookups that miss
 * return null or an empty name.
 */
#include "platform/ui/graphic/SpriteSheet.h"

#include "platform/render/texture/Sprite.h"

namespace ui {

void SpriteSheet::Add(std::string name, std::shared_ptr<render::Sprite> sprite) {
  sprites_.emplace_back(std::move(name), std::move(sprite));
}

std::shared_ptr<render::Sprite> SpriteSheet::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return sprites_[static_cast<std::size_t>(index)].second;
}

// Searches from the front, so with duplicate names the first one added wins.
std::shared_ptr<render::Sprite> SpriteSheet::Find(const std::string& name) const {
  for (const auto& [n, s] : sprites_) {
    if (n == name) return s;
  }
  return nullptr;
}

const std::string& SpriteSheet::NameAt(int index) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  if (index < 0 || index >= Count()) return none;
  return sprites_[static_cast<std::size_t>(index)].first;
}

}  // namespace ui
