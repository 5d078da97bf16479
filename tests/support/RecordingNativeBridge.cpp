/*
 * Stands in for the native side in both directions. Outgoing calls are appended to one shared
 * list, and the two that return a value then look up a scripted answer. The Fire methods go the
 * other way: FireProxy searches that list for a callback to invoke, so the call that hands over
 * the proxy must come first, while FireEntryPoint needs no recorded call.
 */
#include "tests/support/RecordingNativeBridge.h"

#include "platform/native/NativeProxy.h"
#include "services/native/QH_APIController.h"

namespace testsupport {

void RecordingNativeBridge::Record(const char* kind, const std::string& className, const std::string& method,
                                   const std::vector<native::NativeArg>& args) {
  calls.push_back({kind, className, method, args});
}

void RecordingNativeBridge::Call(const std::string& className, const std::string& method,
                                 const std::vector<native::NativeArg>& args) {
  Record("Call", className, method, args);
}

// The lookup uses the method name alone, so two classes with the same method share one answer.
// Using find leaves the script map unchanged on a miss.
bool RecordingNativeBridge::CallBool(const std::string& className, const std::string& method,
                                     const std::vector<native::NativeArg>& args) {
  Record("CallBool", className, method, args);
  auto it = boolAnswers.find(method);
  return it != boolAnswers.end() && it->second;
}

std::int32_t RecordingNativeBridge::CallInt(const std::string& className, const std::string& method,
                                            const std::vector<native::NativeArg>& args) {
  Record("CallInt", className, method, args);
  auto it = intAnswers.find(method);
  return it != intAnswers.end() ? it->second : 1;
}

// Searches from the newest call back and takes the first non-null proxy in its arguments; an older
// proxy is reached only when later calls carry none. It returns right after Invoke because the
// callback may call the bridge again, which grows calls and can invalidate the iterators.
bool RecordingNativeBridge::FireProxy(const std::string& method, const std::vector<native::NativeArg>& args) {
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    for (const native::NativeArg& arg : call->args) {
      if (arg.GetKind() != native::NativeArg::Kind::Proxy || !arg.Proxy()) continue;
      arg.Proxy()->Invoke(method, args);
      return true;
    }
  }
  return false;
}

// The caller must pass an argument of the kind the entry point reads, Int or Text, as the kind is
// not checked here.
bool RecordingNativeBridge::FireEntryPoint(const std::string& name, const native::NativeArg& arg) {
  using services::QH_APIController;
  if (name == "CallbackFunction") {
    QH_APIController::CallbackFunction(static_cast<QH_APIController::ATTrackingManagerAuthorizationStatus>(arg.Int()));
  } else if (name == "AlertDialogCallbackFunction") {
    QH_APIController::AlertDialogCallbackFunction(arg.Int());
  } else if (name == "DatePickerDialogCallbackFunction") {
    QH_APIController::DatePickerDialogCallbackFunction(arg.Text());
  } else {
    return false;
  }
  return true;
}

}  // namespace testsupport
