#pragma once
// Copies a component's node and returns the copy's component at the same place.
#include <cstddef>

#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"

namespace utility {

template <class T>
T* CopyComponentNode(const T& source, engine::Transform* parent) {
  const engine::Node& node = source.GetNode();
  std::size_t index = 0;
  while (index < node.Components().size() && node.Components()[index].get() != &source) ++index;
  engine::Node* copy = engine::Instantiate(node, parent);
  if (copy == nullptr || index >= copy->Components().size()) return nullptr;
  return dynamic_cast<T*>(copy->Components()[index].get());
}

}  // namespace utility
