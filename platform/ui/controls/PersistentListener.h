#pragma once
// A listener that belongs to the data (templates, page bindings) rather than to code: a target object and
// the name of a registered handler or property setter, with at most one constant argument. It is copied
// with its event when an object is cloned.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"

namespace ui {

struct PersistentListener {
  engine::Ref<engine::Object> target;
  std::string method;
  std::optional<engine::Value> argument;

  // Calls the handler or setter through the global type registry; `eventArguments` are passed when the
  // listener has no constant. Throws engine::Error when the target has no such member.
  void Invoke(const std::vector<engine::Value>& eventArguments) const;
};

}  // namespace ui
