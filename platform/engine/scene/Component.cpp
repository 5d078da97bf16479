#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

// The copy starts detached and needs ComponentInternals::Attach before its node is used.
Component::Component(const Component& other) : Object(other), node_(nullptr), order_(other.order_) {}

Behaviour* Component::BehaviourSelf() const { return static_cast<Behaviour*>(const_cast<Component*>(this)); }

Transform& Component::GetTransform() const { return node_->GetTransform(); }

const std::string& Component::Name() const {
  return node_ != nullptr ? node_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
  if (node_ != nullptr) {
    node_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

const std::string& Component::Tag() const { return node_->Tag(); }
bool Component::CompareTag(const std::string& tag) const { return node_->CompareTag(tag); }

}  // namespace engine
