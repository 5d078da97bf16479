#pragma once
// The match line's one seam to the page framework: overlay pages shown and left by name, each an
// awaitable routine that ends when the page has finished its transition.
#include <string>

#include "platform/engine/routine/Task.h"

namespace gameplay {

class IPageLink {
 public:
  virtual ~IPageLink() = default;
  virtual engine::Routine ShowOverlay(std::string name) = 0;
  virtual engine::Routine LeaveOverlay(std::string name) = 0;
};

}  // namespace gameplay
