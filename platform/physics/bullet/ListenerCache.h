#pragma once
// The ContactListeners of one node, kept between steps. A node's set of components is known by its
// count and the sum of their instance ids: ids only grow, so any change of the set changes the pair.
#include <cstddef>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/ContactListener.h"

namespace physics {

class ListenerCache {
 public:
  struct Entry {
    engine::Ref<engine::Component> component;
    ContactListener* listener = nullptr;
    engine::Behaviour* behaviour = nullptr;  // null for a listener that is not a behaviour
    int order = 0;
    int id = 0;
  };

  // The node's listeners in execution order, then creation order.
  const std::vector<Entry>& Of(const engine::Node& node);

 private:
  const engine::Node* node_ = nullptr;
  std::size_t count_ = 0;
  long long idSum_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace physics
