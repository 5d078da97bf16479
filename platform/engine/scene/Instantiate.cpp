/*
 * Copies a node subtree in two stages. CloneSubtree builds a detached tree while a map from source
 * slots to new slots is in force; Place then hands it to an engine, applies an optional pose and
 * refreshes its hierarchy state. All slots are made before any copying, because a Ref may point at
 * an object that is copied later.
 */
#include "platform/engine/scene/Instantiate.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/RefRemap.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
namespace {

// Adds one entry per node and per component, recursively. A node with a transform and one other
// component, plus a child with only a transform, gives 3 + 2 = 5 entries.
void ReserveSlots(const Node& node, RefRemap::Map& map) {
  map[node.Slot()] = ObjectSlot::Make(nullptr);
  for (const auto& c : node.Components()) map[c->Slot()] = ObjectSlot::Make(nullptr);
  for (const auto& child : node.Children()) ReserveSlots(*child, map);
}

std::unique_ptr<Node> CopyTree(const Node& source) {
  std::unique_ptr<Node> copy = NodeInternals::CopyNode(source);
  auto& components = NodeInternals::Components(*copy);
  components.clear();  // the copy's own default transform gives way to the copied one
  for (const auto& c : source.Components()) {
    std::unique_ptr<Object> object = c->CloneObject();
    auto* component = dynamic_cast<Component*>(object.get());
    // Thrown while object still owns the copy, so the copy is freed; ownership is given up only
    // after the cast has succeeded.
    if (component == nullptr) throw Error("A component's copy is not a component: " + TypeName(*c));
    object.release();
    ComponentInternals::Attach(*component, *copy);
    ComponentInternals::SetOrder(*component, c->CachedOrder());
    components.emplace_back(component);
  }
  // Relies on the source's transform being its first component, an order the loop above preserves.
  NodeInternals::SetTransform(*copy, dynamic_cast<Transform*>(components.front().get()));
  auto& children = NodeInternals::Children(*copy);
  for (const auto& child : source.Children()) {
    std::unique_ptr<Node> childCopy = CopyTree(*child);
    NodeInternals::SetParent(*childCopy, copy.get());
    children.push_back(std::move(childCopy));
  }
  return copy;
}

// A deep copy of the subtree, not yet placed anywhere, with internal Refs pointed into the copy.
std::unique_ptr<Node> CloneSubtree(const Node& source) {
  RefRemap::Map map;
  ReserveSlots(source, map);
  std::unique_ptr<Node> copy;
  try {
    // The scope ends with this block, before the slots are released, whether or not copying
    // succeeds.
    RefRemap scope(map);
    copy = CopyTree(source);
  } catch (...) {
    for (auto& entry : map) entry.second->Release();
    throw;
  }
  for (auto& entry : map) entry.second->Release();
  return copy;
}

Node* Place(std::unique_ptr<Node> copy, Transform* parent, const Vec3* position, const Quat* rotation) {
  // A parent's engine takes precedence; without a parent, or with one that has no engine, the
  // current engine is used.
  Engine& engine = parent != nullptr && parent->OwnerEngine() != nullptr ? *parent->OwnerEngine() : CurrentEngine();
  Node* raw = copy.get();
  if (parent != nullptr) {
    engine.PlaceNode(std::move(copy), &parent->GetNode(), parent->GetNode().GetScene());
  } else {
    engine.PlaceNode(std::move(copy), nullptr, &engine.NodeTargetScene());
  }
  // World values are set after attachment, so the parent is already known, and before the refresh,
  // so code it triggers sees the final pose. A null pointer keeps the copied value.
  if (position != nullptr) raw->GetTransform().SetPosition(*position);
  if (rotation != nullptr) raw->GetTransform().SetRotation(*rotation);
  engine.RefreshHierarchyState(*raw, false);
  return raw;
}

}  // namespace

Node* Instantiate(const Template& source, Transform* parent) { return Instantiate(source.Root(), parent); }

Node* Instantiate(const Node& source, Transform* parent) {
  return Place(CloneSubtree(source), parent, nullptr, nullptr);
}

Node* Instantiate(const Node& source, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Place(CloneSubtree(source), parent, &position, &rotation);
}

Component* InstantiateComponent(const Component& source, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  const Node& node = source.GetNode();
  std::size_t index = 0;
  while (index < node.Components().size() && node.Components()[index].get() != &source) ++index;
  Node* copy = Instantiate(node, position, rotation, parent);
  // CopyTree keeps component order, so the source's index finds its counterpart: index 2 there is
  // index 2 here.
  return copy->Components()[index].get();
}

}  // namespace engine
