/*
 * Derives sizes and positions from anchors, pivot and deltas, and pushes changes down the tree. A
 * changed value reaches Sync through the Observer; SyncUnder places one rectangle, stores the
 * result in its layoutRecord, notifies components and lets SyncChildren go on below. Moves made
 * through the Transform run the other way: ReadBackPosition turns the local position into an
 * anchored one. The record links the two, telling a real move from a position the layout wrote
 * itself. The query functions compute from the live fields, except SyncedLocalRect, which reads
 * the record.
 */
#include "platform/ui/core/RectLayout.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/RectTransformObserver.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiNotify.h"

namespace ui {
namespace {

bool Same(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }
bool Same(engine::Vec3 a, engine::Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool InScene(const engine::RectTransform& rect) {
  return !rect.IsDestroyed() && rect.GetNode().GetScene() != nullptr;
}

// The point in the parent that the anchored position is measured from: the anchors blended by the
// pivot. With anchors 0 to 1, pivot 0.5 and a parent from x = -50 of width 100, a.x is 0.5 and the
// base is at x = 0.
engine::Vec2 AnchorBase(const engine::RectTransform& r, const engine::Rect& p) {
  const engine::Vec2 a{r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x,
                       r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y};
  return {p.x + p.width * a.x, p.y + p.height * a.y};
}

// Writes anchoredPosition from the current local position, after a move by the Transform. A write of
// the rotation or scale alone leaves the position as the layout last had it: then nothing is read back,
// so that an anchored position written directly is not lost.
void ReadBackPosition(engine::RectTransform& rect, bool always) {
  // The anchors do not place a root overlay canvas, so there is nothing to read back.
  if (RectLayout::RootOverlayOn(rect.GetNode()) != nullptr) return;
  const engine::Vec3 local = rect.LocalPosition();
  engine::RectTransform::LayoutRecord& record = rect.layoutRecord;
  if (!always && record.positionKnown && Same(local, record.localPosition)) return;
  const engine::Rect parent = RectLayout::ParentRect(rect);
  record.localPosition = local;
  record.positionKnown = true;
  // When the anchored position already gives this local position it is left alone, so no rounding
  // creeps in from working it out backwards.
  if (Same(local, RectLayout::LocalPositionUnder(rect, parent))) return;
  const engine::Vec2 base = AnchorBase(rect, parent);
  rect.anchoredPosition3D = {local.x - base.x, local.y - base.y, local.z};
}

void SyncUnder(engine::RectTransform& rect, const engine::Rect& parent, bool full);

void SyncChildren(engine::Node& node, const engine::Rect& own, bool full) {
  // The child list and its size are read again at each step, because components told of a size
  // change may add or remove children.
  for (std::size_t i = 0; i < node.Children().size(); ++i) {
    engine::Node& child = *node.Children()[i];
    if (engine::RectTransform* r = child.GetRectTransform()) {
      SyncUnder(*r, own, full);
    } else if (full) {
      // A plain node gives its children a zero rectangle whatever the size above it, so only a
      // full pass needs to go through it.
      SyncChildren(child, engine::Rect{}, true);
    }
  }
}

void SyncUnder(engine::RectTransform& rect, const engine::Rect& parent, bool full) {
  engine::Node& node = rect.GetNode();
  engine::Vec2 size;
  if (const Canvas* canvas = RectLayout::RootOverlayOn(node)) {
    size = canvas->CanvasSize();
  } else {
    size = RectLayout::SizeUnder(rect, parent);
    const engine::Vec3 local = RectLayout::LocalPositionUnder(rect, parent);
    if (!Same(local, rect.LocalPosition())) rect.SetLayoutLocalPosition(local);
  }
  engine::RectTransform::LayoutRecord& record = rect.layoutRecord;
  const bool sizeChanged = !record.known || !Same(record.size, size);
  const bool pivotChanged = !record.known || !Same(record.pivot, rect.pivot);
  // Written before the notification, so that a Sync started by a component compares against the
  // new size and does not report the same change again.
  record = {size, rect.pivot, rect.LocalPosition(), true, true};
  if (sizeChanged) UiNotify::RectSizeChanged(node);
  // Children depend only on this rectangle's size and pivot. A mere move leaves them as they are
  // and the walk stops here.
  if (!sizeChanged && !pivotChanged && !full) return;
  // A component told of the size may have changed it again; go on with what is there now.
  const engine::Vec2 now = rect.layoutRecord.size;
  const engine::Rect own{-rect.pivot.x * now.x, -rect.pivot.y * now.y, now.x, now.y};
  SyncChildren(node, own, full);
}

class Observer : public engine::RectTransformObserver {
 public:
  void OnRectValuesChanged(engine::RectTransform& rect) override {
    // Rectangles outside a scene are skipped here and in the other two hooks.
    if (InScene(rect)) RectLayout::Sync(rect);
  }
  void OnRectLocalChanged(engine::RectTransform& rect) override {
    if (InScene(rect)) ReadBackPosition(rect, false);
  }
  void OnRectParentChanged(engine::RectTransform& rect, bool worldPositionStays) override {
    if (!InScene(rect)) return;
    // Must come before Sync: the new local position is first turned into an anchored one under the
    // new parent, or Sync would move the rectangle back to where the old anchored position puts
    // it. Without worldPositionStays the anchored position is kept and the rectangle moves with
    // its new parent.
    if (worldPositionStays) ReadBackPosition(rect, true);
    RectLayout::Sync(rect);
    UiNotify::ParentChanged(rect.GetNode());
  }
};

}  // namespace

void RectLayout::Install() {
  // Static because the observer is handed over by address and has to outlive this call.
  static Observer observer;
  engine::RectTransform::SetObserver(&observer);
}

const Canvas* RectLayout::RootOverlayOn(const engine::Node& node) {
  for (const auto& c : node.Components()) {
    if (ComponentRoles::Of(*c).Is(ComponentRole::kCanvas)) {
      const auto* canvas = static_cast<const Canvas*>(c.get());
      // The first canvas on the node decides; if it is disabled or not a root overlay, the node is
      // laid out by its anchors.
      return canvas->Enabled() && canvas->IsRootOverlay() ? canvas : nullptr;
    }
  }
  return nullptr;
}

// LocalRect needs the parent's size in turn, so this climbs until it meets a root overlay canvas,
// a plain node or the top. The cost grows with depth, which is why the sync pass hands the parent
// rectangle down instead.
engine::Rect RectLayout::ParentRect(const engine::RectTransform& rect) {
  const engine::Node* parent = rect.GetNode().Parent();
  if (parent == nullptr) return {};
  const engine::RectTransform* p = parent->GetRectTransform();
  return p != nullptr ? LocalRect(*p) : engine::Rect{};
}

engine::Vec2 RectLayout::SizeUnder(const engine::RectTransform& rect, const engine::Rect& parent) {
  if (const Canvas* canvas = RootOverlayOn(rect.GetNode())) return canvas->CanvasSize();
  // With a parent width of 200, anchors 0 to 1 and a sizeDelta of -20 the width is 180. With both
  // anchors at one point the parent drops out and sizeDelta is the size itself.
  return {parent.width * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
          parent.height * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y};
}

engine::Vec2 RectLayout::Size(const engine::RectTransform& rect) {
  if (const Canvas* canvas = RootOverlayOn(rect.GetNode())) return canvas->CanvasSize();
  return SizeUnder(rect, ParentRect(rect));
}

engine::Rect RectLayout::LocalRect(const engine::RectTransform& rect) {
  const engine::Vec2 size = Size(rect);
  return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

// Uses the pivot stored with the size, so the two belong together even if the live pivot has been
// written since.
engine::Rect RectLayout::SyncedLocalRect(const engine::RectTransform& rect) {
  const engine::RectTransform::LayoutRecord& r = rect.layoutRecord;
  if (!r.known) return LocalRect(rect);
  return {-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, r.size.x, r.size.y};
}

engine::Vec3 RectLayout::LocalPositionUnder(const engine::RectTransform& rect, const engine::Rect& parent) {
  const engine::Vec2 base = AnchorBase(rect, parent);
  return {base.x + rect.anchoredPosition3D.x, base.y + rect.anchoredPosition3D.y, rect.anchoredPosition3D.z};
}

std::array<engine::Vec3, 4> RectLayout::WorldCorners(const engine::RectTransform& rect) {
  const engine::Rect r = LocalRect(rect);
  const engine::Mat4 m = rect.LocalToWorldMatrix();
  return {m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f}), m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f}),
          m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}), m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f})};
}

void RectLayout::Sync(engine::RectTransform& rect, bool full) {
  if (rect.IsDestroyed()) return;
  SyncUnder(rect, ParentRect(rect), full);
}

void RectLayout::SyncTree(engine::Node& root) {
  if (engine::RectTransform* rect = root.GetRectTransform()) {
    // Full, because fields written directly leave no size or pivot change on the ancestors that
    // would lead the walk to them.
    Sync(*rect, true);
  } else {
    SyncChildren(root, engine::Rect{}, true);
  }
}

// Solves the size formula for sizeDelta: for a width of 150 under a parent of 200 with anchors 0
// to 0.5, the anchors give 100 and the delta becomes 50.
void RectLayout::SetSizeWithCurrentAnchors(engine::RectTransform& rect, int axis, float size) {
  const engine::Vec2 parent = ParentRect(rect).Size();
  engine::Vec2 delta = rect.sizeDelta;
  if (axis == 0) {
    delta.x = size - parent.x * (rect.anchorMax.x - rect.anchorMin.x);
  } else {
    delta.y = size - parent.y * (rect.anchorMax.y - rect.anchorMin.y);
  }
  if (!Same(delta, rect.sizeDelta)) rect.SetSizeDelta(delta);
}

void RectLayout::SetInsetAndSizeFromParentEdge(engine::RectTransform& rect, RectEdge edge, float inset, float size) {
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  engine::Vec2 anchorMin = rect.anchorMin, anchorMax = rect.anchorMax, delta = rect.sizeDelta;
  engine::Vec3 position = rect.anchoredPosition3D;
  if (axis == 0) {
    anchorMin.x = anchorMax.x = anchor;
    delta.x = size;
    // The pivot's distance from the edge, negative when measured from the right. With inset 10,
    // size 100 and pivot 0.5 the right edge gives -10 - 50 = -60, so the rectangle spans -110 to
    // -10 from that edge.
    position.x = end ? -inset - size * (1.0f - rect.pivot.x) : inset + size * rect.pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    delta.y = size;
    position.y = end ? -inset - size * (1.0f - rect.pivot.y) : inset + size * rect.pivot.y;
  }
  if (Same(anchorMin, rect.anchorMin) && Same(anchorMax, rect.anchorMax) && Same(delta, rect.sizeDelta) &&
      Same(position, rect.anchoredPosition3D)) {
    return;
  }
  // The other fields are in place before the setter is called, so whatever it sets off sees the
  // whole placement and not half of it.
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = delta;
  rect.SetAnchoredPosition3D(position);
}

}  // namespace ui
