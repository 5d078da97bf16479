#pragma once
// No panel.
#include "systems/links/ITeamPlayerPanelLink.h"

namespace systems {

class NullTeamPlayerPanelLink final : public ITeamPlayerPanelLink {
 public:
  static NullTeamPlayerPanelLink& Instance() {
    static NullTeamPlayerPanelLink instance;
    return instance;
  }
  void SetPlayerCountText() override {}
  void RefreshPlayerListView() override {}
  void RefreshView() override {}
  void ShowModeWish(int /*seat*/, const SpriteRef& /*icon*/) override {}
};

}  // namespace systems
