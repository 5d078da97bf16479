#pragma once
// The match line's one seam to the page framework: overlay pages shown and left by name, each an
// awaitable routine that ends when the page has finished its transition.
#include <string>

#include "platform/engine/core/Signal.h"
#include "platform/engine/routine/Task.h"

namespace engine {
class RectTransform;
}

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

  // --- the match's full pages, layout break points and page elements. Without a page framework each
  // completes at once and finds nothing.
  // Ends when the change to the full page has ended.
  virtual engine::Routine ChangePage(std::string name);
  // Starts the change and returns at once.
  virtual void StartChangePage(std::string /*name*/) {}
  virtual bool IsChangingPage() { return false; }
  virtual void SetBreakPoint(std::string /*name*/) {}
  virtual void RemoveBreakPoint(std::string /*name*/) {}
  // Shows an element of a page by hand; leaves it (back to its pool, with its transition).
  virtual void ShowElement(std::string /*page*/, std::string /*element*/) {}
  virtual void LeaveElement(std::string /*page*/, std::string /*element*/) {}
  // A label or rectangle an element links under `key` in its reference table (the element itself for
  // an empty key); none when missing.
  virtual ui::Label* FindLinkedLabel(std::string /*page*/, std::string /*element*/, std::string /*key*/) {
    return nullptr;
  }
  virtual engine::RectTransform* FindLinkedRect(std::string /*page*/, std::string /*element*/, std::string /*key*/) {
    return nullptr;
  }
  virtual void LeaveAllOverlays() {}
  // --- end of the match's page operations

 private:
  engine::Signal<const std::string&> viewStateChanged_;
};

}  // namespace gameplay
