#pragma once
// The native shell in use, per engine: a DesktopNativeBridge until another is installed (tests install
// a recording one).
#include <memory>

#include "platform/native/INativeBridge.h"

namespace native {

class NativeBridge {
 public:
  static INativeBridge& Current();
  // None puts a new DesktopNativeBridge back.
  static void Install(std::shared_ptr<INativeBridge> bridge);
};

}  // namespace native
