/*
 * Looks sprites up by position, answering a bad index with null, and sends random picks through
 * the same look-up.
 */
#include "utility/misc/SpriteList.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace utility {

std::shared_ptr<render::Sprite> SpriteList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return spriteList[static_cast<std::size_t>(index)];
}

std::shared_ptr<render::Sprite> SpriteList::GetRandom() const {
  if (spriteList.empty()) return nullptr;
  // Range leaves out its upper bound, so Count() is never drawn.
  return Get(engine::CurrentEngine().GetRandom().Range(0, Count()));
}

}  // namespace utility
