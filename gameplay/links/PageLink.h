#pragma once
// The match line's page seam over the page framework: overlay pages shown and left through the overlay
// changer, each awaited to its end. A page the asset lacks warns once per name and completes at once,
// without calling the controller.
#include "gameplay/links/IPageLink.h"
#include "framework/IApplicationLifeCycle.h"
#include "pages/links/OverlayPagesLink.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScopedConnection.h"

namespace pages {
class ViewController;
}

namespace gameplay {

class PageLink final : public IPageLink, public framework::IApplicationLifeCycle {
 public:
  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;
  void LeaveOverlayNoWait(std::string name) override;
  ui::Label* FindElementText(const std::string& page, const std::string& element) override;
  // A registered stick first, else one in the live elements.
  joystick::VariableJoystick* FindJoystick() override;

  void Init() override {}
  void OnEnterLobby() override {}
  // Follows the current controller's view-state changes.
  void OnApplicationUpdate() override { Follow(); }
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}

 private:
  void Follow();

  pages::OverlayPagesLink pages_;
  engine::Ref<pages::ViewController> followed_;
  engine::ScopedConnection viewState_;
};

}  // namespace gameplay
