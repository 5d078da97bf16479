#pragma once
// The base of scene components of which one instance is wanted. Instance adopts the active T found in
// the loaded scenes, or creates a node with a T that survives scene loads. Each engine has its own
// instance; the re-entrant lock per T makes the creation happen once even when T's own hooks ask for
// it (all use is on the main thread).
#include <mutex>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Behaviour.h"
#include "utility/singleton/SingletonLookup.h"

namespace utility {

template <class T>
class EngineSingleton : public engine::Behaviour {
 public:
  // Never null while the engine can create objects. A destroyed instance is found or made again.
  static T* Instance() {
    engine::Ref<T>& slot = Slot().Get();
    if (T* t = slot.Get()) return t;
    std::lock_guard<std::recursive_mutex> lock(Lock());
    if (T* t = slot.Get()) return t;
    return SingletonLookup::FindOrCreate<T>(slot);
  }

 protected:
  EngineSingleton() = default;
  EngineSingleton(const EngineSingleton& other) : engine::Behaviour(other) {}

  void OnDestroyed() override {}

 private:
  static const engine::EngineLocal<engine::Ref<T>>& Slot() {
    static const engine::EngineLocal<engine::Ref<T>> slot;
    return slot;
  }
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
};

}  // namespace utility
