#pragma once
// The seam to the team room's player panel, found through the page framework's lookup.
namespace systems {

class ITeamPlayerPanelLink {
 public:
  virtual ~ITeamPlayerPanelLink() = default;
  virtual void SetPlayerCountText() = 0;
};

}  // namespace systems
