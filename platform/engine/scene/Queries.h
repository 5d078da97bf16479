#pragma once
// Object queries over every loaded scene of the current engine (the persistent one included, templates
// never), in creation order, objects queued for destruction included.
#include <algorithm>
#include <vector>

#include "platform/engine/scene/Node.h"

namespace engine {

// Every component of the loaded scenes, in creation order.
std::vector<Component*> AllSceneComponents(bool includeInactive);

template <class T>
std::vector<T*> FindObjects(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : AllSceneComponents(includeInactive)) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

// The first T on an active node.
template <class T>
T* FindFirstObject() {
  for (Component* c : AllSceneComponents(false)) {
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

}  // namespace engine
