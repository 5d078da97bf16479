#pragma once
// The journal of watched transforms written since the last Take, so that a system whose cost should
// follow what moved (the physics sync) need not poll every object. Writes to a transform are recorded
// when it or one of its descendants is watched; the consumer walks the subtree of each entry. One
// consumer per engine.
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {

class Engine;
class Transform;

class TransformChanges {
 public:
  static TransformChanges& Of(Engine& engine);

  // Marks t and its ancestors. Marks are never cleared; a stale one only costs a journal entry.
  static void Watch(Transform& t);
  // Puts t in its engine's journal if it is watched; once per Take. Also used for changes other than
  // the pose (the node's layer).
  static void Record(Transform& t);

  // The transforms recorded since the previous Take, in first-write order; destroyed ones read null.
  std::vector<Ref<Transform>> Take();

 private:
  std::vector<Ref<Transform>> entries_;
};

}  // namespace engine
