#pragma once
// The seam to the team room's player panel, found through the page framework's lookup.
#include "systems/data/AssetRefs.h"

namespace systems {

class ITeamPlayerPanelLink {
 public:
  virtual ~ITeamPlayerPanelLink() = default;
  virtual void SetPlayerCountText() = 0;
  virtual void RefreshPlayerListView() = 0;
  virtual void RefreshView() = 0;
  // The mode-wish bubble over a seat's item, with the wished mode's icon.
  virtual void ShowModeWish(int seat, const SpriteRef& icon) = 0;
};

}  // namespace systems
