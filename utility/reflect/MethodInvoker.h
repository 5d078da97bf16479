#pragma once
// Calls a registered handler with its argument (none, a component, or one value).
#include "platform/engine/core/HandlerInfo.h"
#include "utility/reflect/IMethodInvoker.h"

namespace utility {

class MethodInvoker : public IMethodInvoker {
 public:
  explicit MethodInvoker(const engine::HandlerInfo& method) : methodInfo_(method) {}

  const engine::HandlerInfo& MethodInfo() const { return methodInfo_; }
  // Handlers return nothing, so this is always none. Throws engine::Error for a wrong count or kind
  // of arguments.
  engine::Value Invoke(engine::Object& instance, const std::vector<engine::Value>& parameters) const override;

 private:
  const engine::HandlerInfo& methodInfo_;
};

}  // namespace utility
