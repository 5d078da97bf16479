/*
 * Resolves the method name on the target at each call, first as a handler, then as a property
 * setter, and throws when neither fits or the value is refused.
 */
#include "platform/ui/controls/PersistentListener.h"

#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"

namespace ui {

void PersistentListener::Invoke(const std::vector<engine::Value>& eventArguments) const {
  engine::Object* object = target.Get();
  if (object == nullptr) return;  // the target is gone: nothing to call
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  // The constant wins over the event's arguments, of which just the first is used; with neither,
  // value is null.
  const engine::Value* value = argument.has_value() ? &*argument : (eventArguments.empty() ? nullptr : &eventArguments[0]);
  if (const engine::HandlerInfo* handler = registry.FindHandler(*object, method)) {
    // The form that takes a value is preferred, and a handler with it fails without one rather
    // than falling back to the plain form.
    if (handler->invokeWith) {
      if (value == nullptr) throw engine::Error("The handler " + method + " of " + engine::TypeName(*object) + " needs an argument");
      if (!handler->invokeWith(*object, *value)) {
        throw engine::Error("The handler " + method + " of " + engine::TypeName(*object) + " cannot take " + value->ToString());
      }
      return;
    }
    if (handler->invoke) {
      handler->invoke(*object, nullptr);
      return;
    }
  }
  // Also reached when a handler is registered under the name but has neither form of call.
  if (const engine::PropertyInfo* property = registry.FindProperty(*object, method); property != nullptr && property->set) {
    if (value == nullptr) throw engine::Error("The setter " + method + " of " + engine::TypeName(*object) + " needs a value");
    if (!property->set(*object, *value)) {
      throw engine::Error("The property " + method + " of " + engine::TypeName(*object) + " cannot take " + value->ToString());
    }
    return;
  }
  throw engine::Error("The type " + engine::TypeName(*object) + " has no handler or setter named " + method);
}

}  // namespace ui
