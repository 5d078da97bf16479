#pragma once
// The maths of the engine's data-only RectTransform, and the pass that keeps each transform's local
// position on its derived value. P is the parent's rectangle in its own space (a zero rectangle at the
// origin for a parent without one), P.min = −parentPivot × P.size:
//   size = P.size × (anchorMax − anchorMin) + sizeDelta;  rect = (−pivot × size, size);
//   localPosition.xy = P.min + P.size × (anchorMin + (anchorMax − anchorMin) × pivot) + anchoredPosition.
// A root overlay canvas takes its size from the screen instead.
#include <array>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace ui {

class Canvas;

enum class RectEdge { Left, Right, Top, Bottom };

class RectLayout {
 public:
  // Makes the toolkit the rectangle transforms' observer (once per process).
  static void Install();

  static engine::Rect ParentRect(const engine::RectTransform& rect);
  static engine::Vec2 Size(const engine::RectTransform& rect);
  static engine::Rect LocalRect(const engine::RectTransform& rect);
  // The rectangle as the last pass left it (LocalRect when no pass has seen it yet): for walks that
  // run right after a pass.
  static engine::Rect SyncedLocalRect(const engine::RectTransform& rect);
  static engine::Vec2 SizeUnder(const engine::RectTransform& rect, const engine::Rect& parent);
  static engine::Vec3 LocalPositionUnder(const engine::RectTransform& rect, const engine::Rect& parent);
  // World corners from the lower left, clockwise.
  static std::array<engine::Vec3, 4> WorldCorners(const engine::RectTransform& rect);
  // The node's root overlay canvas component, if it carries one.
  static const Canvas* RootOverlayOn(const engine::Node& node);

  // Brings the rectangle's local position up to date and tells components whose size changed; goes on
  // into the children whose parent rectangle changed, or into all of them when `full`.
  static void Sync(engine::RectTransform& rect, bool full = false);
  // A full pass over a subtree (picks up fields written directly).
  static void SyncTree(engine::Node& root);

  // Layout helpers: the size along one axis (0 x, 1 y) keeping the anchors; and the placement from one
  // edge of the parent, which sets that axis's anchors to the edge.
  static void SetSizeWithCurrentAnchors(engine::RectTransform& rect, int axis, float size);
  static void SetInsetAndSizeFromParentEdge(engine::RectTransform& rect, RectEdge edge, float inset, float size);
};

}  // namespace ui
