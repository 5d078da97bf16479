#pragma once
// Makes an element a group: its child elements show and leave with it, and its durations are theirs.
// Inner groups are set up first and own their children.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/core/UiBehaviour.h"

namespace pages {

class ViewElement;

class ViewElementGroup : public engine::Cloneable<ViewElementGroup, ui::UiBehaviour> {
 public:
  ViewElementGroup() = default;
  // Settings only; the copy finds its own children.
  ViewElementGroup(const ViewElementGroup& other) : Cloneable(other), OnlyManualMode(other.OnlyManualMode) {}

  bool OnlyManualMode = false;
  engine::Ref<ViewElement> viewElement;
  std::vector<engine::Ref<ViewElement>> childViewElements;

  void SetupChild();
  const std::vector<engine::Ref<ViewElement>>& GetChildElement();
  void OnShowChild();
  void OnLeaveChild(bool ignoreTransition = false);
  float GetInDuration();
  float GetOutDuration();

 protected:
  void OnCreate() override { SetupChild(); }

 private:
  void DropDestroyed();
};

}  // namespace pages
