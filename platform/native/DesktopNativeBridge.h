#pragma once
// The native shell on desktop, where no plug-in exists: every call is logged at debug level as
// <class>.<method>(<args>) and does nothing else. Bool calls answer false, int calls 1 (the plug-in's
// PERMISSION_DENIED). Vibration is a recorded no-op: the "QH_Vibration" calls are counted and the last
// duration kept.
#include <cstdint>
#include <string>

#include "platform/native/INativeBridge.h"

namespace native {

class DesktopNativeBridge : public INativeBridge {
 public:
  static constexpr const char* kApplicationIdentifier = "org.murlo.game";
  static constexpr std::int32_t kIntAnswer = 1;

  void Call(const std::string& className, const std::string& method, const std::vector<NativeArg>& args) override;
  bool CallBool(const std::string& className, const std::string& method, const std::vector<NativeArg>& args) override;
  std::int32_t CallInt(const std::string& className, const std::string& method,
                       const std::vector<NativeArg>& args) override;

  bool IsMobilePlatform() const override { return false; }
  std::string ApplicationIdentifier() const override { return kApplicationIdentifier; }

  int VibrationCount() const { return vibrationCount_; }
  // The duration of the last vibration in milliseconds; 0 before the first.
  std::int32_t LastVibrationMilliseconds() const { return lastVibration_; }

  // "<class>.<method>(<arg>, <arg>)".
  static std::string Describe(const std::string& className, const std::string& method,
                              const std::vector<NativeArg>& args);

 private:
  void Record(const std::string& className, const std::string& method, const std::vector<NativeArg>& args);

  int vibrationCount_ = 0;
  std::int32_t lastVibration_ = 0;
};

}  // namespace native
