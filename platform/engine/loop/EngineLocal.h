#pragma once
// A value per engine, for game statics that differ per peer (instance pointers, caches).
#include <memory>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

template <class T>
class EngineLocal {
 public:
  EngineLocal() = default;
  EngineLocal(const EngineLocal&) = delete;
  EngineLocal& operator=(const EngineLocal&) = delete;

  // The current engine's value, made with T's default constructor on first use.
  T& Get() const { return Get(CurrentEngine()); }
  T& Get(Engine& engine) const {
    std::shared_ptr<void>& slot = engine.LocalSlot(this);
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
};

}  // namespace engine
