#pragma once
// The match line's page seam over the page framework: overlay pages shown and left through the overlay
// changer, full pages through the full-page changer, each awaited to its end. A page or element the
// asset lacks warns once per name and completes at once, without calling the controller.
#include <set>
#include <string>

#include "gameplay/links/IPageLink.h"
#include "framework/IApplicationLifeCycle.h"
#include "pages/links/OverlayPagesLink.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScopedConnection.h"

namespace engine {
class Transform;
}

namespace pages {
class ViewController;
class ViewElement;
}  // namespace pages

namespace gameplay {

class PageLink final : public IPageLink, public framework::IApplicationLifeCycle {
 public:
  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;
  void LeaveOverlayNoWait(std::string name) override;
  ui::Label* FindElementText(const std::string& page, const std::string& element) override;
  // A registered stick first, else one on the root of a live element.
  joystick::VariableJoystick* FindJoystick() override;

  void Init() override {}
  void OnEnterLobby() override {}
  // Follows the current controller's view-state changes.
  void OnApplicationUpdate() override { Follow(); }
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}

  // --- the match's page operations
  engine::Routine ChangePage(std::string name) override;
  void StartChangePage(std::string name) override;
  bool IsChangingPage() override;
  void SetBreakPoint(std::string name) override;
  void RemoveBreakPoint(std::string name) override;
  void ShowElement(std::string page, std::string element) override;
  void LeaveElement(std::string page, std::string element) override;
  ui::Label* FindLinkedLabel(std::string page, std::string element, std::string key) override;
  engine::RectTransform* FindLinkedRect(std::string page, std::string element, std::string key) override;
  void LeaveAllOverlays() override;
  // --- end of the match's page operations

 private:
  void Follow();
  bool FullPageUsable(const std::string& name);
  // The element of a page (or of a state of that name); a missing one warns once per name.
  pages::ViewElement* Element(const std::string& page, const std::string& element);
  // What the element links under `key`: the node of that path below the element.
  engine::Transform* Linked(const std::string& page, const std::string& element, const std::string& key);
  void WarnOnce(const std::string& what);

  pages::OverlayPagesLink pages_;
  engine::Ref<pages::ViewController> followed_;
  engine::ScopedConnection viewState_;
  std::set<std::string> warned_;
};

}  // namespace gameplay
