#pragma once
// A component base that fetches its own transform once and keeps it.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Transform.h"

namespace utility {

class TransformCacheBase : public engine::Cloneable<TransformCacheBase, engine::Behaviour> {
 public:
  TransformCacheBase() = default;
  // The copy fetches its own.
  TransformCacheBase(const TransformCacheBase& other) : Cloneable(other) {}

  engine::Transform& transformCache() {
    if (!_transformCache) _transformCache = &GetTransform();
    return *_transformCache;
  }

 private:
  engine::Ref<engine::Transform> _transformCache;
};

}  // namespace utility
