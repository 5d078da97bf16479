#pragma once
// No page framework: every overlay change completes at once.
#include "gameplay/links/IPageLink.h"

namespace gameplay {

class NullPageLink final : public IPageLink {
 public:
  static NullPageLink& Instance();
  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;
};

}  // namespace gameplay
