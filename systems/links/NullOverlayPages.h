#pragma once
// No page framework yet: each call is logged at debug level.
#include "systems/links/IOverlayPages.h"

namespace systems {

class NullOverlayPages final : public IOverlayPages {
 public:
  static NullOverlayPages& Instance() {
    static NullOverlayPages instance;
    return instance;
  }
  void ShowOverlay(const std::string& name) override;
  void LeaveOverlay(const std::string& name) override;
};

}  // namespace systems
