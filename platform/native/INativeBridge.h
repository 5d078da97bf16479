#pragma once
// The native shell: static methods of native classes called by class and method name with ordered
// arguments, in place of the engine's Java bridge.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/native/NativeArg.h"

namespace native {

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  virtual void Call(const std::string& className, const std::string& method, const std::vector<NativeArg>& args) = 0;
  virtual bool CallBool(const std::string& className, const std::string& method,
                        const std::vector<NativeArg>& args) = 0;
  virtual std::int32_t CallInt(const std::string& className, const std::string& method,
                               const std::vector<NativeArg>& args) = 0;

  virtual bool IsMobilePlatform() const = 0;
  // The application's package identifier, as sharing passes it to the plug-in.
  virtual std::string ApplicationIdentifier() const = 0;
};

}  // namespace native
