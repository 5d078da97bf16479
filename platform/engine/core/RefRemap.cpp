/*
 * Redirects slots through a per-thread map while a RefRemap lives; scopes nest, because each one
 * saves the map it replaces and restores it at its end.
 */
#include "platform/engine/core/RefRemap.h"

namespace engine {
namespace {
thread_local RefRemap::Map* active = nullptr;
}

RefRemap::RefRemap(Map& map) : previous_(active) { active = &map; }
RefRemap::~RefRemap() { active = previous_; }

ObjectSlot* RefRemap::Translate(ObjectSlot* slot) {
  if (active == nullptr || slot == nullptr) return slot;
  auto it = active->find(slot);
  return it == active->end() ? slot : it->second;
}

bool RefRemap::Active() { return active != nullptr; }

}  // namespace engine
