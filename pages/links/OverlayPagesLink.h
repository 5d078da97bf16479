#pragma once
// The game systems' overlay seam served by the page framework: shows and leaves overlay pages through
// the overlay changers. A leave waits for a running show of the same page, so a result that arrives
// just after its "Loading" request still takes the blocker down. A page the asset lacks gives one
// warning per name and nothing else.
#include <set>
#include <string>

#include "systems/links/IOverlayPages.h"

namespace pages {

class OverlayPagesLink : public systems::IOverlayPages {
 public:
  void ShowOverlay(const std::string& name) override;
  void LeaveOverlay(const std::string& name) override;
  // A controller exists and the asset has the page; a missing page warns once per name.
  bool Usable(const std::string& name);

 private:

  std::set<std::string> warned_;
};

}  // namespace pages
