#pragma once
// Finding and calling event handlers on nodes. A handler is a component of an active node (an enabled
// one, for behaviours) that implements the handler class. An event goes to the nearest node at or above
// a start that has one, to all of its handlers in component order; a handler's exception is logged and
// the others still run.
#include <exception>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"

namespace ui {

class HandlerCall {
 public:
  template <class H>
  static bool Handles(const engine::Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroyQueued()) return false;
    for (const auto& c : node.Components()) {
      if (Live<H>(*c) != nullptr) return true;
    }
    return false;
  }

  template <class H>
  static engine::Node* Find(engine::Node* start) {
    for (engine::Node* n = start; n != nullptr; n = n->Parent()) {
      if (Handles<H>(*n)) return n;
    }
    return nullptr;
  }

  // Calls fn on each handler of the node; true when there was one.
  template <class H, class Fn>
  static bool Execute(engine::Node* node, Fn&& fn) {
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    std::vector<engine::Ref<engine::Component>> targets;
    for (const auto& c : node->Components()) {
      if (Live<H>(*c) != nullptr) targets.emplace_back(c.get());
    }
    for (const auto& ref : targets) {
      engine::Component* c = ref.Get();
      if (c == nullptr) continue;
      H* handler = Live<H>(*c);
      if (handler == nullptr) continue;
      try {
        fn(*handler);
      } catch (...) {
        engine::Log::Exception(std::current_exception(), c);
      }
    }
    return !targets.empty();
  }

  // Execute on the nearest node at or above `start` that handles H; returns that node.
  template <class H, class Fn>
  static engine::Node* ExecuteHierarchy(engine::Node* start, Fn&& fn) {
    engine::Node* node = Find<H>(start);
    if (node != nullptr) Execute<H>(node, fn);
    return node;
  }

 private:
  template <class H>
  static H* Live(engine::Component& c) {
    H* h = dynamic_cast<H*>(&c);
    if (h == nullptr || c.IsDestroyQueued()) return nullptr;
    if (const auto* b = dynamic_cast<const engine::Behaviour*>(&c); b != nullptr && !b->Enabled()) return nullptr;
    return h;
  }
};

}  // namespace ui
