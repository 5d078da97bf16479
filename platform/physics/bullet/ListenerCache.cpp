/*
 * Collects a node's contact listeners by casting every component, and keeps the sorted result
 * until the node or its set of components changes. A call with nothing changed costs one pass over
 * the ids; any other call refills the vector that the returned reference points to.
 */
#include "platform/physics/bullet/ListenerCache.h"

#include <algorithm>

namespace physics {

const std::vector<ListenerCache::Entry>& ListenerCache::Of(const engine::Node& node) {
  const auto& components = node.Components();
  long long idSum = 0;
  for (const auto& c : components) idSum += c->GetInstanceID();
  if (&node == node_ && components.size() == count_ && idSum == idSum_) return entries_;
  node_ = &node;
  count_ = components.size();
  idSum_ = idSum;
  entries_.clear();
  for (const auto& c : components) {
    if (auto* listener = dynamic_cast<ContactListener*>(c.get())) {
      entries_.push_back({engine::Ref<engine::Component>(c.get()), listener, dynamic_cast<engine::Behaviour*>(c.get()),
                          c->CachedOrder(), c->GetInstanceID()});
    }
  }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.id < b.id;
  });
  return entries_;
}

}  // namespace physics
