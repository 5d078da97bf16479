#pragma once
// Base of the UI components: the behaviour hooks plus what the toolkit tells its components about their
// rectangle, the canvas groups above them and their place in the hierarchy.
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace ui {

class UiBehaviour : public engine::Behaviour {
 public:
  // The node's rectangle, or null on a plain node.
  engine::RectTransform* Rect() const;
  bool IsActive() const { return IsActiveAndEnabled(); }

 protected:
  UiBehaviour() = default;
  UiBehaviour(const UiBehaviour&) = default;

  friend class UiNotify;
  // The node's computed size changed (by its own values or through its parent), at once.
  virtual void OnRectSizeChanged() {}
  // A canvas group at or above the node changed, or the node was re-parented.
  virtual void OnCanvasGroupChanged() {}
  // The node or one above it moved under another parent.
  virtual void OnParentChanged() {}
  // A canvas at or above the node was enabled or disabled.
  virtual void OnCanvasHierarchyChanged() {}
};

}  // namespace ui
