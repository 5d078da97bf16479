#pragma once
// Something attached to a node. Its name is its node's. Components are copied by their copy constructor
// (Cloneable) when a template is instantiated; engine bookkeeping is never copied.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace engine {

class Behaviour;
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

  // Null unless the component is a Behaviour; known without a cast, since every activation walk asks.
  Behaviour* AsBehaviour() const { return isBehaviour_ ? BehaviourSelf() : nullptr; }

  // Bits that a module above keeps what it found the component's class to be in (the UI toolkit's roles):
  // worked out once, then read by walks that ask it of every component each frame. Zero until set; a copy
  // starts at zero, like the rest of the engine's bookkeeping.
  std::uint16_t ClassBits() const { return classBits_; }
  void SetClassBits(std::uint16_t bits) const { classBits_ = bits; }

 protected:
  Component() = default;
  Component(const Component& other);

 private:
  friend class Node;
  friend class Engine;
  friend class ComponentInternals;

  friend class Behaviour;
  Behaviour* BehaviourSelf() const;

  Node* node_ = nullptr;
  int order_ = 0;
  mutable std::uint16_t classBits_ = 0;
  bool isBehaviour_ = false;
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
