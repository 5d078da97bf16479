#pragma once
// A native shell for tests: records every call in order, answers from a script by method name, and
// plays the plug-in's side: it calls the callback proxies it was handed and the bridge's entry points.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/native/INativeBridge.h"

namespace testsupport {

class RecordingNativeBridge : public native::INativeBridge {
 public:
  struct NativeCall {
    std::string kind;  // "Call", "CallBool" or "CallInt"
    std::string className;
    std::string method;
    std::vector<native::NativeArg> args;
  };

  std::vector<NativeCall> calls;
  // Answers by method name; false and 1 otherwise.
  std::map<std::string, bool> boolAnswers;
  std::map<std::string, std::int32_t> intAnswers;
  bool mobile = false;
  std::string applicationIdentifier = "org.murlo.test";

  void Call(const std::string& className, const std::string& method,
            const std::vector<native::NativeArg>& args) override;
  bool CallBool(const std::string& className, const std::string& method,
                const std::vector<native::NativeArg>& args) override;
  std::int32_t CallInt(const std::string& className, const std::string& method,
                       const std::vector<native::NativeArg>& args) override;
  bool IsMobilePlatform() const override { return mobile; }
  std::string ApplicationIdentifier() const override { return applicationIdentifier; }

  // Calls `method` on the proxy of the last call that carried one; false when none did.
  bool FireProxy(const std::string& method, const std::vector<native::NativeArg>& args = {});
  // The plug-in's answers by entry-point name: "CallbackFunction" and "AlertDialogCallbackFunction"
  // take an int, "DatePickerDialogCallbackFunction" a text. False for another name.
  static bool FireEntryPoint(const std::string& name, const native::NativeArg& arg);

 private:
  void Record(const char* kind, const std::string& className, const std::string& method,
              const std::vector<native::NativeArg>& args);
};

}  // namespace testsupport
