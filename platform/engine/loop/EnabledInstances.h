#pragma once
// The enabled instances of one behaviour type in each engine, in instance-id order, so that "the first
// enabled one" needs no walk over the scene. The behaviour adds itself when enabled and removes itself
// when disabled; entries of destroyed instances are skipped and pruned.
#include <algorithm>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"

namespace engine {

template <class T>
class EnabledInstances {
 public:
  void Add(T& instance) {
    Engine* engine = instance.GetNode().OwnerEngine();
    if (engine == nullptr) return;
    auto& list = lists_.Get(*engine);
    std::erase_if(list, [](const Ref<T>& r) { return r.Get() == nullptr; });
    const int id = instance.GetInstanceID();
    auto at = std::lower_bound(list.begin(), list.end(), id,
                               [](const Ref<T>& r, int value) { return r->GetInstanceID() < value; });
    if (at == list.end() || at->Get() != &instance) list.insert(at, Ref<T>(&instance));
  }
  void Remove(T& instance) {
    Engine* engine = instance.GetNode().OwnerEngine();
    if (engine == nullptr) return;
    std::erase_if(lists_.Get(*engine), [&instance](const Ref<T>& r) { return r.Get() == nullptr || r.Get() == &instance; });
  }
  // The live, active and enabled ones, in order.
  std::vector<T*> All(Engine& engine) const {
    std::vector<T*> out;
    for (const Ref<T>& r : lists_.Get(engine)) {
      if (T* live = r.Get(); live != nullptr && live->IsActiveAndEnabled()) out.push_back(live);
    }
    return out;
  }
  T* First(Engine& engine) const {
    for (const Ref<T>& r : lists_.Get(engine)) {
      if (T* live = r.Get(); live != nullptr && live->IsActiveAndEnabled()) return live;
    }
    return nullptr;
  }

 private:
  EngineLocal<std::vector<Ref<T>>> lists_;
};

}  // namespace engine
