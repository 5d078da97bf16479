#pragma once
// The seam to the page framework's overlay pages, shown and left by page name.
#include <string>

namespace systems {

class IOverlayPages {
 public:
  virtual ~IOverlayPages() = default;
  virtual void ShowOverlay(const std::string& name) = 0;
  virtual void LeaveOverlay(const std::string& name) = 0;
};

}  // namespace systems
