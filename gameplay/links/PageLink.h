#pragma once
// The match line's page seam over the page framework: overlay pages shown and left through the overlay
// changer, each awaited to its end. A page the asset lacks warns once per name and completes at once,
// without calling the controller.
#include "gameplay/links/IPageLink.h"
#include "pages/links/OverlayPagesLink.h"

namespace gameplay {

class PageLink final : public IPageLink {
 public:
  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;

 private:
  pages::OverlayPagesLink pages_;
};

}  // namespace gameplay
