#pragma once
// The proxy of the plug-in's dialog-callback interface: its two button methods call the two actions.
#include <functional>

#include "platform/native/NativeProxy.h"

namespace services {

class QHDialogCallback : public native::NativeProxy {
 public:
  static constexpr const char* kInterface = "com.Quillhaven.AndroidNative.QHDialogCallback";

  QHDialogCallback(std::function<void()> onPositive, std::function<void()> onNegative)
      : NativeProxy(kInterface), onPositive_(std::move(onPositive)), onNegative_(std::move(onNegative)) {}

  void onPositiveButtonClick() {
    if (onPositive_) onPositive_();
  }
  void onNegativeButtonClick() {
    if (onNegative_) onNegative_();
  }

  void Invoke(const std::string& method, const std::vector<native::NativeArg>& args) override;

 private:
  std::function<void()> onPositive_;
  std::function<void()> onNegative_;
};

}  // namespace services
