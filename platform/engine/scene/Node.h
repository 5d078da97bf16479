/*
 * Ties components and child nodes into a tree that is searched by C++ type. Ownership runs
 * downwards through unique_ptr lists, while the scene, parent and transform pointers are plain
 * links that must be kept in step with those lists. Searches use dynamic_cast over the components,
 * then follow children or parents, and skip inactive branches where asked. Engine code changes the
 * private links through NodeInternals, whose setters write their fields and notify nobody.
 */
#pragma once
// A node of a scene or a template: a transform, components in add order, children, name, tag, layer and
// an active flag. Nodes own their children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/scene/Component.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;
class Engine;

class Node final : public Object {
 public:
  // A new active node under `parent`, or at the root of the scene being built (else the active scene).
  static Node* Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform.
  static Node* CreateUI(std::string name, Transform* parent = nullptr);
  // Uses the engine of `scene`, not the current one.
  static Node* Create(std::string name, Scene& scene);

  ~Node() override;

  Transform& GetTransform() const { return *transform_; }
  RectTransform* GetRectTransform() const;
  Scene* GetScene() const { return scene_; }
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // The component is constructed before it has a node, so its constructor cannot reach siblings;
  // the engine has been told of it by the time the caller gets the pointer. The node keeps
  // ownership.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }

  // The first match in add order wins. T may also be a base class or an interface, since the match
  // is a dynamic_cast.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Self first, then depth-first pre-order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // A node in no scene passes this test, because activeInHierarchy_ starts false there and would
    // otherwise hide a template's components.
    if (!includeInactive && !activeInHierarchy_ && scene_ != nullptr) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      // Skips the child's whole subtree. Where there is no scene, this is the test that prunes
      // inactive branches.
      if (!includeInactive && !child->activeSelf_) continue;
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    // Tested once at the start; below it, CollectInChildren needs just each node's own flag, as
    // its ancestors up to the start have passed already.
    if (!includeInactive && !activeInHierarchy_ && scene_ != nullptr) return out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self, then upwards.
  template <class T>
  T* GetComponentInParent() const {
    // Inactive nodes are searched too; there is no active test on the way up.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Pre-order list of this node and its descendants.
  void CollectSubtree(std::vector<Node*>& out);

  std::unique_ptr<Object> CloneObject() const override;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class NodeInternals;

  Node(std::string name, bool rect);
  Node(const Node& other);  // name, tag, layer, active flag; no children, no components

  void AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result for the whole parent chain, written through NodeInternals::SetActiveInHierarchy;
  // setting activeSelf_ alone does not update it.
  bool activeInHierarchy_ = false;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  // Points into components_, which owns the transform; null in a fresh copy.
  Transform* transform_ = nullptr;
  RectTransform* rect_ = nullptr;  // transform_ when it is a RectTransform (asked for on every UI walk)
  std::vector<std::unique_ptr<Component>> components_;
  // Declared last and so destroyed first: the children go before this node's own components.
  std::vector<std::unique_ptr<Node>> children_;
};

// Engine-internal surgery on nodes.
class NodeInternals {
 public:
  static std::unique_ptr<Node> MakeNode(std::string name, bool rect);
  static std::unique_ptr<Node> CopyNode(const Node& source);
  static std::vector<std::unique_ptr<Component>>& Components(Node& n) { return n.components_; }
  static std::vector<std::unique_ptr<Node>>& Children(Node& n) { return n.children_; }
  static void SetScene(Node& n, Scene* scene) { n.scene_ = scene; }
  // Changes the upward link alone; the owning child or root list has to be changed separately.
  static void SetParent(Node& n, Node* parent) { n.parent_ = parent; }
  static void SetActiveInHierarchy(Node& n, bool v) { n.activeInHierarchy_ = v; }
  static void SetTransform(Node& n, Transform* t);
};

// These Component templates are defined here because they need the complete Node, so code that
// calls them must include this header. They dereference node_, so the component must already be
// attached.
template <class T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return node_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return node_->GetComponentInParent<T>();
}

}  // namespace engine
