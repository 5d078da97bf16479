#pragma once
// The find-or-create step shared by the scene singletons: adopt the one active T of the loaded scenes,
// or make a node with a T that survives scene loads, logging what happened.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"

namespace utility {

class SingletonLookup {
 public:
  // "<node name> (<class name>)", as the singleton messages show a component.
  static std::string Describe(const engine::Component& component);
  static void LogAdopted(const engine::Component& component);
  static void LogSeveral(const std::string& typeName, std::size_t count);
  static void LogCreated(const engine::Component& component);

  template <class T>
  static T* FindOrCreate(engine::Ref<T>& slot) {
    std::vector<T*> found;
    for (T* t : engine::FindObjects<T>(false)) {
      if (!t->IsDestroyQueued()) found.push_back(t);
    }
    if (!found.empty()) {
      slot = found.front();
      if (found.size() == 1) {
        LogAdopted(*found.front());
      } else {
        LogSeveral(engine::PlainTypeName<T>(), found.size());
      }
      return found.front();
    }
    // Stored before the node wakes, so that its own hooks already find it.
    engine::Node* node = engine::Node::Create("Singleton_" + engine::PlainTypeName<T>());
    node->SetActive(false);
    T* created = node->template AddComponent<T>();
    slot = created;
    engine::KeepAcrossSceneLoads(node);
    node->SetActive(true);
    LogCreated(*created);
    return slot.Get();
  }
};

}  // namespace utility
