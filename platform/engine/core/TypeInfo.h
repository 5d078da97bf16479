#pragma once
// TypeInfo: what the type registry knows of one C++ class: its names, its registered base, how to
// make one, and its named properties and handlers.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/core/HandlerInfo.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/PropertyInfo.h"

namespace engine {

class TypeInfo {
 public:
  explicit TypeInfo(std::type_index typeIndex) : type(typeIndex) {}

  std::type_index type;
  // The C++ class name without namespaces, as texts name types.
  std::string plainName;
  // The registered name, unique in its registry.
  std::string fullName;
  // Declared in the C++ namespace `engine`.
  bool isEngineType = false;
  const TypeInfo* base = nullptr;
  // From a pointer to this type to a pointer to `base`, for Create of classes that are not Objects.
  void* (*toBase)(void*) = nullptr;

  // Engine objects are made as unique Objects for the engine to own; other classes through `create`.
  // Either is set for a default-constructible class unless the registration says otherwise.
  std::function<std::unique_ptr<Object>()> createObject;
  std::function<std::shared_ptr<void>()> create;
  // Components: adds a new one to the node (a Node, passed as its Object) and returns it.
  std::function<Object*(Object& node)> addToNode;
  // Empty for classes that are not Objects.
  std::function<bool(const Object&)> isInstance;

  // In registration order; deques so that pointers handed out stay valid while a type is filled.
  std::deque<PropertyInfo> properties;
  std::deque<HandlerInfo> handlers;

  // By exact name or alias, this type first, then its bases.
  const PropertyInfo* FindProperty(std::string_view text) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      for (const PropertyInfo& p : t->properties) {
        if (p.Answers(text)) return &p;
      }
    }
    return nullptr;
  }
  // By name ignoring ASCII case, this type first, then its bases.
  const HandlerInfo* FindHandler(std::string_view text) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      for (const HandlerInfo& h : t->handlers) {
        if (h.Answers(text)) return &h;
      }
    }
    return nullptr;
  }

  // This type or one of its registered bases.
  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      if (t == &other) return true;
    }
    return false;
  }

  // Null when the type has no object factory.
  std::unique_ptr<Object> CreateObject() const { return createObject ? createObject() : nullptr; }

  // A new instance seen as B, which must be this class or a registered base of it; null when there is
  // no factory or B is neither.
  template <class B>
  std::shared_ptr<B> Create() const {
    if (!create) return nullptr;
    std::shared_ptr<void> made = create();
    void* p = made.get();
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      if (t->type == std::type_index(typeid(B))) return std::shared_ptr<B>(made, static_cast<B*>(p));
      if (t->toBase == nullptr) break;
      p = t->toBase(p);
    }
    return nullptr;
  }
};

}  // namespace engine
