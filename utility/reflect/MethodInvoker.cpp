/*
 * Calls a registry handler after checking its arguments. A handler with invokeWith takes one value
 * of any kind it accepts; otherwise invoke takes an object pointer, or no argument when
 * componentType is null. Each successful call returns None.
 */
#include "utility/reflect/MethodInvoker.h"

#include "platform/engine/core/Error.h"
#include "utility/reflect/ReflectionErrors.h"

namespace utility {

engine::Value MethodInvoker::Invoke(engine::Object& instance, const std::vector<engine::Value>& parameters) const {
  if (methodInfo_.invokeWith) {
    if (parameters.size() != 1) throw engine::Error("Parameter count mismatch.");
    if (!methodInfo_.invokeWith(instance, parameters.front())) {
      ReflectionErrors::CannotConvert(parameters.front(), methodInfo_.argumentKind, methodInfo_.name);
    }
    return {};
  }
  if (!methodInfo_.invoke) throw engine::Error("The method " + methodInfo_.name + " cannot be called.");
  if (methodInfo_.componentType == nullptr) {
    if (!parameters.empty()) throw engine::Error("Parameter count mismatch.");
    // The handler takes no argument, so the null only fills the pointer parameter.
    methodInfo_.invoke(instance, nullptr);
    return {};
  }
  if (parameters.size() != 1) throw engine::Error("Parameter count mismatch.");
  const engine::Value& argument = parameters.front();
  // None is passed as a null object, so a caller can clear a reference; other values that are not
  // object references are refused.
  if (argument.IsNone()) {
    methodInfo_.invoke(instance, nullptr);
  } else if (argument.Is<engine::Ref<engine::Object>>()) {
    methodInfo_.invoke(instance, argument.AsObject().Get());
  } else {
    ReflectionErrors::CannotConvert(argument, engine::ValueKind::Object, methodInfo_.name);
  }
  return {};
}

}  // namespace utility
