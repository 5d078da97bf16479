/*
 * Turns an effect or an index into a pooled copy at a position. The enum value is used directly as
 * the index, so the template order must follow the enum.
 */
#include "systems/texteffect/TextEffectSystem.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "utility/pool/ObjectPoolManager.h"
#include "utility/pool/PoolableObject.h"

namespace systems {

utility::PoolableObject* TextEffectSystem::PlayTextEffect(TextEffect effect, engine::Vec3 position) {
  return PlayTextEffect(static_cast<int>(effect), position);
}

utility::PoolableObject* TextEffectSystem::PlayTextEffect(int index, engine::Vec3 position) {
  if (index < 0 || static_cast<std::size_t>(index) >= textEffect.size()) {
    engine::Log::Error("Index out of range", this);
    return nullptr;
  }
  engine::Template* prototype = textEffect[static_cast<std::size_t>(index)].Get();
  // An empty slot and a template whose root lacks a PoolableObject both end in null here and share
  // one error message.
  utility::PoolableObject* poolable =
      prototype != nullptr ? prototype->Root().GetComponent<utility::PoolableObject>() : nullptr;
  if (poolable == nullptr) {
    engine::Log::Error("Text effect " + std::to_string(index) + " has no pooled template", this);
    return nullptr;
  }
  utility::nObjectPool* pool = utility::ObjectPoolManager::GetObjectPool(poolable);
  // A missing pool gives null with no message logged here.
  if (pool == nullptr) return nullptr;
  return pool->ReUse(position, engine::Quat::Identity(), nullptr);
}

}  // namespace systems
