#pragma once
// Something attached to a node. Its name is its node's. Components are copied by their copy constructor
// (Cloneable) when a template is instantiated; engine bookkeeping is never copied.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace engine {

class Node;
class Transform;

class Component : public Object {
 public:
  Node& GetNode() const { return *node_; }
  Transform& GetTransform() const;
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls sort by (execution order, creation order); lower goes first.
  virtual int ExecutionOrder() const { return 0; }
  int CachedOrder() const { return order_; }

  std::unique_ptr<Object> CloneObject() const override = 0;

 protected:
  Component() = default;
  Component(const Component& other);

 private:
  friend class Node;
  friend class Engine;
  friend class ComponentInternals;

  Node* node_ = nullptr;
  int order_ = 0;
};

// Engine-internal state of a component's life cycle.
class ComponentInternals {
 public:
  static void Attach(Component& c, Node& node) { c.node_ = &node; }
  static void SetOrder(Component& c, int order) { c.order_ = order; }
};

}  // namespace engine

// The template members above are defined with Node.
#include "platform/engine/scene/Node.h"  // IWYU pragma: export
