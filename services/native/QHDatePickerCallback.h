#pragma once
// The proxy of the plug-in's date-picker interface: onResultClick hands the date text on.
#include <functional>
#include <string>

#include "platform/native/NativeProxy.h"

namespace services {

class QHDatePickerCallback : public native::NativeProxy {
 public:
  static constexpr const char* kInterface = "com.Quillhaven.AndroidNative.QHDatePickerCallback";

  explicit QHDatePickerCallback(std::function<void(const std::string&)> onResult)
      : NativeProxy(kInterface), onResult_(std::move(onResult)) {}

  void onResultClick(const std::string& date) {
    if (onResult_) onResult_(date);
  }

  // A result without a text argument hands on an empty date.
  void Invoke(const std::string& method, const std::vector<native::NativeArg>& args) override;

 private:
  std::function<void(const std::string&)> onResult_;
};

}  // namespace services
