#pragma once
// Deep copies of templates, nodes and components. Refs inside the copied subtree that point into the
// source are pointed at the copy; Refs to outside objects and assets are kept. An active copy gets its
// creation batch inside the call.
#include <type_traits>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

class Node;
class Template;
class Transform;
class Component;

// Keeps the prototype root's local values.
Node* Instantiate(const Template& source, Transform* parent = nullptr);
Node* Instantiate(const Node& source, Transform* parent = nullptr);
// Sets the copy's world placement.
Node* Instantiate(const Node& source, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
Component* InstantiateComponent(const Component& source, const Vec3& position, const Quat& rotation,
                                Transform* parent = nullptr);

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& source, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
  return static_cast<T*>(InstantiateComponent(source, position, rotation, parent));
}

}  // namespace engine
