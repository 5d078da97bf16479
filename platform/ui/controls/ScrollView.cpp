/*
 * Moves a content rectangle within a view by dragging, by wheel and by its own motion after each
 * frame. Positions are judged in the view's local space: UpdateBounds measures view and content,
 * CalculateOffset tells how far the content must shift to cover the view again, and
 * SetContentPosition applies a move. The first has to run before the second, which reads the
 * cached bounds. The pointer handlers set positions directly, while OnAfterFrame springs back,
 * glides, samples the drag velocity and raises onValueChanged.
 */
#include "platform/ui/controls/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/events/Raycaster.h"

namespace ui {
namespace {

// Damps an overshoot so that it approaches the view's size without reaching it, keeping the sign:
// 100 over in a view of 200 gives (1 - 1/1.275) * 200, about 43. A view of size 0 would divide by
// zero.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0.0f) return 0.0f;
  return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Picks x for axis 0 and y otherwise, so the code below can loop over the axes.
float& At(engine::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const engine::Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Drag state, velocity and measured bounds are left out, so a copy starts at rest.
ScrollView::ScrollView(const ScrollView& other)
    : engine::Cloneable<ScrollView, UiBehaviour>(other),
      PotentialDragHandler(other),
      BeginDragHandler(other),
      DragHandler(other),
      EndDragHandler(other),
      ScrollHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

engine::RectTransform* ScrollView::View() const {
  if (engine::RectTransform* v = viewport.Get()) return v;
  return Rect();
}

void ScrollView::OnEnable() {
  velocity_ = {};
  dragging_ = false;
  // Makes the next OnAfterFrame record a new baseline instead of reporting a change.
  hasPrev_ = false;
}

void ScrollView::OnDisable() {
  velocity_ = {};
  dragging_ = false;
}

void ScrollView::UpdateBounds() {
  engine::RectTransform* view = View();
  engine::RectTransform* c = content.Get();
  if (view == nullptr) return;
  viewBounds_ = RectLayout::LocalRect(*view);
  if (c == nullptr) {
    contentBounds_ = {};
    return;
  }
  const auto corners = RectLayout::WorldCorners(*c);
  const engine::Mat4 toView = view->WorldToLocalMatrix();
  // Starts with the extremes inverted, so the first corner replaces all four.
  float xMin = std::numeric_limits<float>::max(), yMin = xMin, xMax = -xMin, yMax = -xMin;
  for (const engine::Vec3& corner : corners) {
    const engine::Vec3 p = toView.MultiplyPoint3x4(corner);
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  engine::Vec2 size{xMax - xMin, yMax - yMin};
  engine::Vec2 centre{(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f};
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  const engine::Vec2 excess = viewBounds_.Size() - size;
  // Example: a view from -50 to 50 and content from -50 to -10 with pivot 0 leave an excess of 60;
  // the centre goes from -30 to 0 and the size to 100, so the content counts as already in place.
  if (excess.x > 0.0f) {
    centre.x -= excess.x * (c->pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  if (excess.y > 0.0f) {
    centre.y -= excess.y * (c->pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

engine::Vec2 ScrollView::CalculateOffset(engine::Vec2 delta) const {
  engine::Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    const float minX = contentBounds_.XMin() + delta.x, maxX = contentBounds_.XMax() + delta.x;
    const float maxOffset = viewBounds_.XMax() - maxX;
    const float minOffset = viewBounds_.XMin() - minX;
    // View 0..100, content 0..300, delta 20: the left edge would be at 20, so the offset is -20.
    // With delta -250 the right edge would be at 50, and the other branch gives 50.
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    const float minY = contentBounds_.YMin() + delta.y, maxY = contentBounds_.YMax() + delta.y;
    const float maxOffset = viewBounds_.YMax() - maxY;
    const float minOffset = viewBounds_.YMin() - minY;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollView::SetContentPosition(engine::Vec2 position) {
  engine::RectTransform* c = content.Get();
  if (c == nullptr) return;
  const engine::Vec2 current = c->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    c->SetAnchoredPosition(position);
    // The cached bounds describe the old position, so they are measured again after a move.
    UpdateBounds();
  }
}

bool ScrollView::LocalCursor(const PointerEvent& event, engine::Vec2& local) const {
  engine::RectTransform* view = View();
  return view != nullptr && Raycaster::ScreenToLocal(view->LocalToWorldMatrix(), event.position, local);
}

// Stops a glide before the drag proper begins.
void ScrollView::OnInitializePotentialDrag(PointerEvent& /*event*/) { velocity_ = {}; }

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (!IsActive() || content.Get() == nullptr) return;
  UpdateBounds();
  if (!LocalCursor(event, pointerStart_)) return;
  contentStart_ = content->AnchoredPosition();
  // Set last, so a drag whose start can't be placed in the view is ignored by OnDrag.
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEvent& event) {
  if (!dragging_ || !IsActive() || content.Get() == nullptr) return;
  engine::Vec2 cursor;
  if (!LocalCursor(event, cursor)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so corrections at the edges
  // don't add up.
  engine::Vec2 position = contentStart_ + (cursor - pointerStart_);
  // The bounds are those of the current position, so the delta is taken from there too.
  const engine::Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already pulled the content to the edge; this lets part of the overshoot back.
    // 100 past the left edge of a 200 wide view gives offset -100, and the content ends about 43
    // past it.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentPosition(position);
}

// The velocity is kept, and OnAfterFrame turns it into a glide.
void ScrollView::OnEndDrag(PointerEvent& /*event*/) { dragging_ = false; }

void ScrollView::OnScroll(PointerEvent& event) {
  if (!IsActive() || content.Get() == nullptr) return;
  UpdateBounds();
  engine::Vec2 delta = event.scrollDelta;
  delta.y *= -1.0f;  // the wheel turned up shows what is above
  if (vertical && !horizontal) {
    // With one scrolling axis the stronger wheel direction drives it: (3, -1) scrolls vertically
    // by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  engine::Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
  // Makes the spring in the next OnAfterFrame three times slower, so it works less hard against
  // the wheel.
  scrolling_ = true;
  SetContentPosition(position);
}

void ScrollView::OnAfterFrame() {
  engine::RectTransform* c = content.Get();
  if (c == nullptr || View() == nullptr) return;
  const float dt = OwnerEngine() != nullptr ? static_cast<float>(OwnerEngine()->unscaledDeltaTime) : 0.0f;
  UpdateBounds();
  // With no delta this is how far the content is out of place now.
  const engine::Vec2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    engine::Vec2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Out of bounds, the spring takes precedence over the glide and heads for the edge;
      // SmoothDamp carries its speed from frame to frame through velocity_.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        float speed = At(velocity_, axis);
        const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
        At(position, axis) = engine::Mathf::SmoothDamp(At(c->AnchoredPosition(), axis),
                                                       At(c->AnchoredPosition(), axis) + At(offset, axis), speed,
                                                       smoothTime, std::numeric_limits<float>::infinity(), dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // The power makes the slowdown independent of the frame rate: at a rate of 0.135, one
        // second leaves 13.5% of the speed in one step or in many. Below 1 unit per second it is
        // cut to zero so the motion ends.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
  }
  // Needs the previous frame's position, so it must come before prevPosition_ is updated. The
  // blend evens out jerks: 30 units in 0.02 s is 1500 per second, of which a fifth, 300, is taken
  // up from rest.
  if (dragging_ && inertia && dt > 0.0f && hasPrev_) {
    const engine::Vec2 newVelocity = (c->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = engine::Vec2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(c->AnchoredPosition() == prevPosition_)) {
    // The first pass after enabling only stores the baseline. The stored values are updated before
    // the event, so a move made by a listener is seen as a change in the next frame.
    const bool notify = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->AnchoredPosition();
    hasPrev_ = true;
    if (notify) onValueChanged.Invoke(NormalizedPosition());
  }
  scrolling_ = false;
}

engine::Vec2 ScrollView::NormalizedPosition() {
  UpdateBounds();
  engine::Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentSize = At(contentBounds_.Size(), axis), viewSize = At(viewBounds_.Size(), axis);
    const float contentMin = At(contentBounds_.Min(), axis), viewMin = At(viewBounds_.Min(), axis);
    // With nothing to scroll the division would be by zero or less, so the answer is just 0 or 1.
    if (contentSize <= viewSize) {
      At(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
    } else {
      // 0 has the left or bottom edges together, 1 the right or top ones: view 0..100 with content
      // -50..250 gives 50 / 200 = 0.25. An overshoot falls outside 0..1.
      At(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
  }
  return out;
}

void ScrollView::SetNormalized(float value, int axis) {
  engine::RectTransform* c = content.Get();
  if (c == nullptr) return;
  UpdateBounds();
  // The inverse of NormalizedPosition: with 200 hidden and the view starting at 0, 0.25 puts the
  // content's start at -50.
  const float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
  const float targetMin = At(viewBounds_.Min(), axis) - value * hidden;
  const float move = targetMin - At(contentBounds_.Min(), axis);
  if (std::fabs(move) <= 0.01f) return;
  engine::Vec2 position = c->AnchoredPosition();
  At(position, axis) += move;
  // Written directly, not through SetContentPosition, so it also works on an axis whose scrolling
  // is off. The velocity is dropped so that a glide doesn't carry the content away again.
  c->SetAnchoredPosition(position);
  velocity_ = {};
  UpdateBounds();
}

void ScrollView::SetNormalizedPosition(engine::Vec2 position) {
  // Each call measures afresh, so the second starts from where the first left the content.
  SetNormalized(position.x, 0);
  SetNormalized(position.y, 1);
}

}  // namespace ui
