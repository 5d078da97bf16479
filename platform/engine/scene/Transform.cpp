/*
 * Stores local values only and derives world values on demand by walking the parent links, so a
 * read costs more the deeper the node sits. World setters convert to local values and go through
 * the local setters, which stamp the change, record it and call the layout hook. Reparenting
 * passes ownership of the node through the engine, then repairs the local values and reports the
 * move. Sibling order is simply the order of the owning list.
 */
#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransformChanges.h"

namespace engine {
namespace {

// The list that owns the node: its parent's children or its scene's roots. Null for a template's
// root or a node not yet placed.
std::vector<std::unique_ptr<Node>>* SiblingList(Node& node) {
  if (node.Parent() != nullptr) return &NodeInternals::Children(*node.Parent());
  if (node.GetScene() != nullptr) return &SceneInternals::Roots(*node.GetScene());
  return nullptr;
}

// Process-wide so that stamps never repeat, whichever engine owns the transform.
std::atomic<std::uint64_t> nextChangeStamp{1};

}  // namespace

// Relaxed order is enough, since only the uniqueness and growth of the number matter and no other
// data is published through it.
Transform::ChangeState::ChangeState() : stamp(nextChangeStamp.fetch_add(1, std::memory_order_relaxed)) {}

void Transform::MarkChanged() {
  change_.stamp = nextChangeStamp.fetch_add(1, std::memory_order_relaxed);
  TransformChanges::Record(*this);
}

// With stamps 5 here, 9 on the parent and 7 above it, the result is 9. A later write anywhere on
// the chain takes a number above all of these.
std::uint64_t Transform::WorldChangeStamp() const {
  std::uint64_t stamp = change_.stamp;
  for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) {
    if (t->change_.stamp > stamp) stamp = t->change_.stamp;
  }
  return stamp;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = Parent();
  SetLocalRotation(parent != nullptr ? Quat::Inverse(parent->Rotation()) * world : world);
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
// parent it is not the full picture that the matrix gives.
Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

// The parent's matrix stands on the left, so a point goes through the local values first and the
// ancestors' after.
Mat4 Transform::LocalToWorldMatrix() const {
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
  // Self turns the delta by the world rotation but does not scale it, so the distance moved is the
  // same under a scaled parent.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  const Quat q = Quat::Euler(eulerDegrees);
  // The side of the product decides the axes: on the right, q turns about the node's own axes; on
  // the left, about the world's.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 forward = worldTarget - Position();
  // A target closer than about a millionth of a unit gives no usable direction, so the rotation
  // stays as it is.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(forward, worldUp));
}

Transform* Transform::Parent() const {
  Node* parent = GetNode().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
  Node* n = &GetNode();
  while (n->Parent() != nullptr) n = n->Parent();
  return &n->GetTransform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Node& node = GetNode();
  if (parent == Parent()) return;
  // Either case would close a loop, and the walks up the parent links would then never end.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot make '" + parent->Name() + "' the parent of '" + Name() + "': it is one of its children",
               &node);
    return;
  }
  Engine* engine = node.OwnerEngine();
  if (engine == nullptr) throw Error("Transform.SetParent outside an engine");
  Scene* targetScene = parent != nullptr ? parent->GetNode().GetScene() : node.GetScene();
  if (parent == nullptr && targetScene == nullptr) {
    Log::Error("A template's node cannot leave its template", &node);
    return;
  }
  // Read before the detach, while the old parent chain still defines the world values.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  std::unique_ptr<Node> owned = engine->DetachNode(node);
  // Nothing has been written yet, so a refused detach leaves the local values as they were.
  if (!owned) return;
  engine->PlaceNode(std::move(owned), parent != nullptr ? &parent->GetNode() : nullptr, targetScene);
  if (worldPositionStays) {
    // The parent link is already new here. A world scale of 6 under a parent scale of 2 becomes 3
    // locally; a parent scale of 0 has no inverse, so that axis gets 0.
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3::One();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent != nullptr ? Quat::Inverse(parent->Rotation()) * worldRotation : worldRotation;
    localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                   parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                   parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f};
  }
  // The fields above were written directly, so the move gets one stamp and OnParentChanged instead
  // of a hook call per value. It is needed even when the local values stay, since the world values
  // may differ.
  MarkChanged();
  OnParentChanged(worldPositionStays);
  engine->RefreshHierarchyState(node, node.ActiveInHierarchy());
}

int Transform::ChildCount() const { return static_cast<int>(GetNode().Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = GetNode().Children();
  if (index < 0 || index >= static_cast<int>(children.size())) {
    throw Error("Transform child out of bounds: " + std::to_string(index));
  }
  return &children[static_cast<std::size_t>(index)]->GetTransform();
}

// Goes down one level per name: "a/b" takes the first child called a, then looks for b under it
// alone. It does not go back to try a second a. An empty part, as after a trailing slash, looks
// for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
  const Node* current = &GetNode();
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Node* next = nullptr;
    for (const auto& child : current->Children()) {
      if (child->Name() == part) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return &current->GetTransform();
}

// A transform counts as a child of itself, since the walk starts at its own node.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Node* n = &GetNode(); n != nullptr; n = n->Parent()) {
    if (n == &other.GetNode()) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  Node& node = GetNode();
  auto* list = SiblingList(node);
  if (list == nullptr) return 0;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& n) { return n.get() == &node; });
  return static_cast<int>(it - list->begin());
}

// The index is the place after the move and is clamped to the list. In A, B, C, D, moving A to 2
// first leaves B, C, D and then gives B, C, A, D.
void Transform::SetSiblingIndex(int index) {
  Node& node = GetNode();
  auto* list = SiblingList(node);
  if (list == nullptr) return;
  const int current = GetSiblingIndex();
  const int last = static_cast<int>(list->size()) - 1;
  index = std::clamp(index, 0, last);
  if (index == current) return;
  // Moved out first, so the erase removes an empty pointer and does not destroy the node.
  std::unique_ptr<Node> owned = std::move((*list)[static_cast<std::size_t>(current)]);
  list->erase(list->begin() + current);
  list->insert(list->begin() + index, std::move(owned));
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  while (ChildCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace engine
