#pragma once
// The match line's one seam to the page framework: overlay pages shown and left by name, each an
// awaitable routine that ends when the page has finished its transition.
#include <string>

#include "platform/engine/core/Signal.h"
#include "platform/engine/routine/Task.h"

namespace joystick {
class VariableJoystick;
}

namespace ui {
class Label;
}

namespace gameplay {

class IPageLink {
 public:
  virtual ~IPageLink() = default;
  virtual engine::Routine ShowOverlay(std::string name) = 0;
  virtual engine::Routine LeaveOverlay(std::string name) = 0;
  // Starts leaving and returns at once.
  virtual void LeaveOverlayNoWait(std::string /*name*/) {}

  // --- the players' lookups and the view state ---
  // The text in the children of a live element of a page; null when the page, element or text is missing.
  virtual ui::Label* FindElementText(const std::string& /*page*/, const std::string& /*element*/) { return nullptr; }
  // The stick the pages registered; null without one.
  virtual joystick::VariableJoystick* FindJoystick() { return nullptr; }
  // Raised with the new view state's name after each view-state change.
  engine::Signal<const std::string&>& ViewStateChanged() { return viewStateChanged_; }

 private:
  engine::Signal<const std::string&> viewStateChanged_;
};

}  // namespace gameplay
