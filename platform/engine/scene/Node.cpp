/*
 * Builds nodes and hands them to an engine. A new node gets its transform first; then PlaceNode
 * takes ownership and puts it under a parent or at the root of a scene, and RefreshHierarchyState
 * is told that it was not active before. Later changes write the field here and tell the engine
 * afterwards, if the node has one. Copies start without a transform and are completed through
 * NodeInternals.
 */
#include "platform/engine/scene/Node.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/TransformChanges.h"

namespace engine {

Node::Node(std::string name, bool rect) : Object(std::move(name)) {
  std::unique_ptr<Transform> transform;
  if (rect) {
    transform = std::make_unique<RectTransform>();
  } else {
    transform = std::make_unique<Transform>();
  }
  // Taken before the move below empties the unique_ptr; components_ owns the transform, as its
  // first entry.
  transform_ = transform.get();
  rect_ = dynamic_cast<RectTransform*>(transform_);
  ComponentInternals::Attach(*transform, *this);
  components_.push_back(std::move(transform));
}

// transform_, rect_, parent_ and scene_ stay null, so GetTransform must not be called on a copy
// before NodeInternals::SetTransform has run.
Node::Node(const Node& other)
    : Object(other), tag_(other.tag_), layer_(other.layer_), activeSelf_(other.activeSelf_) {}

Node::~Node() = default;

std::unique_ptr<Node> NodeInternals::MakeNode(std::string name, bool rect) {
  return std::unique_ptr<Node>(new Node(std::move(name), rect));
}

std::unique_ptr<Node> NodeInternals::CopyNode(const Node& source) { return std::unique_ptr<Node>(new Node(source)); }

namespace {

Node* CreateNode(std::string name, Transform* parent, bool rect) {
  // The parent's engine wins over the current one, so a child lands in the engine that owns its
  // parent.
  Engine& engine = parent != nullptr && parent->OwnerEngine() != nullptr ? *parent->OwnerEngine() : CurrentEngine();
  std::unique_ptr<Node> node = NodeInternals::MakeNode(std::move(name), rect);
  Node* raw = node.get();
  if (parent != nullptr) {
    engine.PlaceNode(std::move(node), &parent->GetNode(), parent->GetNode().GetScene());
  } else {
    engine.PlaceNode(std::move(node), nullptr, &engine.NodeTargetScene());
  }
  engine.RefreshHierarchyState(*raw, false);
  return raw;
}

}  // namespace

Node* Node::Create(std::string name, Transform* parent) { return CreateNode(std::move(name), parent, false); }
Node* Node::CreateUI(std::string name, Transform* parent) { return CreateNode(std::move(name), parent, true); }

Node* Node::Create(std::string name, Scene& scene) {
  Engine& engine = scene.OwnerEngine();
  std::unique_ptr<Node> node = NodeInternals::MakeNode(std::move(name), false);
  Node* raw = node.get();
  engine.PlaceNode(std::move(node), nullptr, &scene);
  engine.RefreshHierarchyState(*raw, false);
  return raw;
}

RectTransform* Node::GetRectTransform() const { return rect_; }

// Sets both pointers together so that rect_ cannot lag behind; components_ is left alone and must
// own `t` separately.
void NodeInternals::SetTransform(Node& n, Transform* t) {
  n.transform_ = t;
  n.rect_ = dynamic_cast<RectTransform*>(t);
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= 32 || layer == layer_) return;
  layer_ = layer;
  TransformChanges::Record(*transform_);  // the physics filter reads layers
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  // Without an engine, or once destroyed, only the flag is stored.
  if (OwnerEngine() != nullptr && !IsDestroyed()) OwnerEngine()->RefreshHierarchyState(*this, was);
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  ComponentInternals::Attach(*raw, *this);
  ComponentInternals::SetOrder(*raw, raw->ExecutionOrder());
  // The list holds the component before the engine hears of it, so OnComponentAdded can find it on
  // the node.
  components_.push_back(std::move(component));
  if (OwnerEngine() != nullptr) OwnerEngine()->OnComponentAdded(*raw);
}

// Appends without clearing `out`: A with children B and D, and C under B, gives A, B, C, D.
void Node::CollectSubtree(std::vector<Node*>& out) {
  out.push_back(this);
  for (const auto& child : children_) child->CollectSubtree(out);
}

std::unique_ptr<Object> Node::CloneObject() const {
  throw Error("Nodes are copied with Instantiate");
}

}  // namespace engine
