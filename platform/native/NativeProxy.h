#pragma once
// A callback object handed to native code: it stands for one Java interface of the plug-in, and native
// code calls its methods by name.
#include <string>
#include <utility>
#include <vector>

#include "platform/native/NativeArg.h"

namespace native {

class NativeProxy {
 public:
  explicit NativeProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~NativeProxy() = default;
  NativeProxy(const NativeProxy&) = delete;
  NativeProxy& operator=(const NativeProxy&) = delete;

  const std::string& InterfaceName() const { return interfaceName_; }
  // A method of the interface, called from native code; an unknown method is ignored.
  virtual void Invoke(const std::string& method, const std::vector<NativeArg>& args) = 0;

 private:
  std::string interfaceName_;
};

}  // namespace native
