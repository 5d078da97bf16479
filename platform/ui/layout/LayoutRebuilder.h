#pragma once
// Runs the layout passes. MarkForRebuild queues the top of the chain of layout-group parents for the
// late update; RebuildNow runs the passes on a rectangle at once. A pass: widths (sizes reported
// bottom-up, then controllers top-down: fitters, groups, custom controllers), then heights.
namespace engine {
class RectTransform;
}

namespace ui {

class UiSystem;

class LayoutRebuilder {
 public:
  static void MarkForRebuild(engine::RectTransform& rect);
  static void RebuildNow(engine::RectTransform& rect);
  // The late update's run of the queue (and of groups whose children changed).
  static void RunQueue(UiSystem& system);
};

}  // namespace ui
