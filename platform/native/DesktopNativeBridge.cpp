/*
 * Each of the three call forms passes through Record, which logs the call and keeps the vibration
 * figures, and then gives a fixed answer.
 */
#include "platform/native/DesktopNativeBridge.h"

#include "platform/engine/core/Log.h"

namespace native {

std::string DesktopNativeBridge::Describe(const std::string& className, const std::string& method,
                                          const std::vector<NativeArg>& args) {
  std::string text = className + "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The separator precedes all but the first argument, so an empty list gives "()" and two give
    // "(20, true)".
    if (i > 0) text += ", ";
    text += args[i].Describe();
  }
  return text + ")";
}

void DesktopNativeBridge::Record(const std::string& className, const std::string& method,
                                 const std::vector<NativeArg>& args) {
  engine::Log::Debug(Describe(className, method, args));
  if (method == "QH_Vibration") {
    ++vibrationCount_;
    // The kind test comes first because Int() throws on another kind. A call without a leading int
    // still counts, but the last duration keeps its earlier value.
    if (!args.empty() && args[0].GetKind() == NativeArg::Kind::Int) lastVibration_ = args[0].Int();
  }
}

void DesktopNativeBridge::Call(const std::string& className, const std::string& method,
                               const std::vector<NativeArg>& args) {
  Record(className, method, args);
}

bool DesktopNativeBridge::CallBool(const std::string& className, const std::string& method,
                                   const std::vector<NativeArg>& args) {
  Record(className, method, args);
  return false;
}

std::int32_t DesktopNativeBridge::CallInt(const std::string& className, const std::string& method,
                                          const std::vector<NativeArg>& args) {
  Record(className, method, args);
  return kIntAnswer;
}

}  // namespace native
