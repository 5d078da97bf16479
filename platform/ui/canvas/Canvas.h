#pragma once
// A canvas: the root of a drawn UI tree (a root when no enabled canvas is above it), or a nested one that
// is its own draw layer with overrideSorting. A root overlay canvas ignores its parent: it covers the
// screen, with world positions in screen pixels from the bottom left. World-space canvases are drawn in
// the 3D pass and never hit.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

enum class RenderMode { ScreenOverlay, WorldSpace };

class Canvas : public engine::Cloneable<Canvas, UiBehaviour> {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);

  RenderMode renderMode = RenderMode::ScreenOverlay;
  bool overrideSorting = false;
  int sortingOrder = 0;

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  bool IsRootOverlay() const { return renderMode == RenderMode::ScreenOverlay && IsRootCanvas(); }
  // Its own layer in the draw order: a root, or nested with overrideSorting.
  bool IsOwnLayer() const { return overrideSorting || IsRootCanvas(); }
  Canvas* RootCanvas();

  // Of the root: the screen's pixels per canvas unit; and the canvas's size in its units.
  float ScaleFactor() const;
  engine::Vec2 CanvasSize() const { return size_; }

  // A root overlay canvas takes the screen size and its scale, and places its node; a world-space root
  // gets its renderer; the others do nothing. Run at each canvas update and when the canvas is enabled.
  void UpdateRoot();

  // The nearest enabled canvas at or above the node.
  static Canvas* Of(const engine::Node& node);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  // The world-space renderer found or added last, so that the per-frame check needs no search while it
  // is still one of the node's components.
  bool HasWorldRenderer();
  engine::Ref<engine::Component> worldRenderer_;

  float scaleFactor_ = 1.0f;
  engine::Vec2 size_{};
  bool registered_ = false;
};

}  // namespace ui
