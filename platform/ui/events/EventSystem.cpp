/*
 * Follows each pointer through press, move and release in its own PointerEvent, kept by id, and
 * calls handlers on the nodes found by raycast. Process takes the input events in order; a press
 * fixes the click and drag targets, moves update hover and drag, and the release settles click or
 * drop and clears the press. Hover compares the node now under the pointer with the last one, so
 * that only the nodes that differ are told. Keys and text go to the selected node.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/BeginDragHandler.h"
#include "platform/ui/events/CancelHandler.h"
#include "platform/ui/events/DeselectHandler.h"
#include "platform/ui/events/DragHandler.h"
#include "platform/ui/events/DropHandler.h"
#include "platform/ui/events/EndDragHandler.h"
#include "platform/ui/events/HandlerCall.h"
#include "platform/ui/events/PointerClickHandler.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerEnterHandler.h"
#include "platform/ui/events/PointerExitHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/PotentialDragHandler.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/events/ScrollHandler.h"
#include "platform/ui/events/SelectHandler.h"
#include "platform/ui/events/SubmitHandler.h"
#include "platform/ui/events/TextInputHandler.h"

namespace ui {
namespace {

// The nearest node at or above both; a node counts as its own ancestor, so a parent and its child
// give the parent. Null when either is null or they share no ancestor.
engine::Node* CommonRoot(engine::Node* a, engine::Node* b) {
  for (engine::Node* x = a; x != nullptr; x = x->Parent()) {
    for (engine::Node* y = b; y != nullptr; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Current() { return UiSystem::Current().Events(); }

PointerEvent& EventSystem::Pointer(int id) {
  // Indexing creates the state on first use, and a map reference stays valid while other pointers
  // are added.
  PointerEvent& e = pointers_[id];
  e.pointerId = id;
  return e;
}

const PointerEvent* EventSystem::FindPointer(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() ? &it->second : nullptr;
}

void EventSystem::Reset() { pointers_.clear(); }

void EventSystem::SetSelectedObject(engine::Node* node) {
  // The handlers called below may ask for another selection; the flag refuses it, so select and
  // deselect calls cannot nest.
  if (selecting_) {
    engine::Log::Error("The selected object cannot change while it is being changed");
    return;
  }
  if (node == selected_.Get()) return;
  selecting_ = true;
  engine::Node* old = selected_.Get();
  HandlerCall::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
  // Switched between the two calls: OnDeselect still sees the old object as selected, OnSelect the
  // new one.
  selected_ = node;
  HandlerCall::Execute<SelectHandler>(node, [](SelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
}

void EventSystem::Process(UiSystem& system) {
  engine::Engine* engine = system.OwnerEngine();
  if (engine == nullptr) return;
  const engine::Input& input = engine::Input::Of(*engine);
  for (const engine::PlatformEvent& e : input.Events()) {
    switch (e.kind) {
      case engine::PlatformEventKind::PointerDown:
        Press(system, e.pointerId, e.position);
        break;
      case engine::PlatformEventKind::PointerMove:
        Move(system, e.pointerId, e.position);
        break;
      case engine::PlatformEventKind::PointerUp:
        Release(system, e.pointerId, e.position);
        break;
      case engine::PlatformEventKind::PointerWheel:
        Scroll(system, e.pointerId, e.wheel);
        break;
      case engine::PlatformEventKind::KeyDown:
        // Keys go to the selected node alone and do not climb to its parents. The selection is
        // read anew for each event, so a press earlier in the frame can redirect them.
        if (e.key == engine::Key::Enter) {
          HandlerCall::Execute<SubmitHandler>(selected_.Get(), [](SubmitHandler& h) { h.OnSubmit(); });
        } else if (e.key == engine::Key::Escape) {
          HandlerCall::Execute<CancelHandler>(selected_.Get(), [](CancelHandler& h) { h.OnCancel(); });
        } else if (e.key == engine::Key::Backspace) {
          HandlerCall::Execute<TextInputHandler>(selected_.Get(), [](TextInputHandler& h) { h.OnBackspace(); });
        }
        break;
      case engine::PlatformEventKind::Text:
        HandlerCall::Execute<TextInputHandler>(selected_.Get(), [&](TextInputHandler& h) { h.OnTextInput(e.text); });
        break;
      default:
        break;
    }
  }
}

void EventSystem::Hover(PointerEvent& e, engine::Node* enter) {
  engine::Node* old = e.pointerEnter.Get();
  if (enter == nullptr || old == nullptr) {
    // The list is moved out first, so the handlers see an empty one in the event. Going through it
    // backwards tells the last entered node first. This also reaches the remaining hovered nodes
    // when the one under the pointer has been destroyed.
    std::vector<engine::Ref<engine::Node>> hovered = std::move(e.hovered);
    e.hovered.clear();
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
      HandlerCall::Execute<PointerExitHandler>(it->Get(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    }
    e.pointerEnter = nullptr;
    if (enter == nullptr) return;
  }
  if (e.pointerEnter.Get() == enter) return;
  // Moving from B to C, both children of A, gives A as the root: B gets the exit, C the enter, and
  // A hears nothing. With no previous node the root is null and the whole chain up from the new
  // node is entered.
  engine::Node* root = CommonRoot(e.pointerEnter.Get(), enter);
  for (engine::Node* t = e.pointerEnter.Get(); t != nullptr && t != root; t = t->Parent()) {
    HandlerCall::Execute<PointerExitHandler>(t, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    std::erase_if(e.hovered, [&](const engine::Ref<engine::Node>& r) { return r.Get() == t || r.Get() == nullptr; });
  }
  e.pointerEnter = enter;
  std::vector<engine::Node*> entering;
  // The chain is copied before any call, so a handler that changes a parent does not alter who is
  // entered.
  for (engine::Node* t = enter; t != nullptr && t != root; t = t->Parent()) entering.push_back(t);
  for (engine::Node* t : entering) {
    HandlerCall::Execute<PointerEnterHandler>(t, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    e.hovered.emplace_back(t);
  }
}

void EventSystem::Press(UiSystem& system, int id, engine::Vec2 position) {
  PointerEvent& e = Pointer(id);
  e.delta = {};
  e.position = position;
  e.held = true;
  e.currentRaycast = Raycaster::Raycast(system, position);
  engine::Node* hit = e.currentRaycast.node.Get();
  Hover(e, hit);
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = position;
  e.pressRaycast = e.currentRaycast;
  e.used = false;
  // A press outside the selected object clears the selection but never selects by itself. It comes
  // before the down handlers, so one of them can select its own node.
  if (HandlerCall::Find<SelectHandler>(hit) != selected_.Get()) SetSelectedObject(nullptr);
  engine::Node* pressed =
      HandlerCall::ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // A control with only a click handler still becomes the pressed node, which the release needs
  // for its comparison.
  if (pressed == nullptr) pressed = HandlerCall::Find<PointerClickHandler>(hit);
  e.pointerPress = pressed;
  e.rawPointerPress = hit;
  e.pointerDrag = HandlerCall::Find<DragHandler>(hit);
  if (engine::Node* drag = e.pointerDrag.Get()) {
    // Called after useDragThreshold was reset to true above, so a handler's change lasts for this
    // press.
    HandlerCall::Execute<PotentialDragHandler>(drag, [&](PotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
}

void EventSystem::Move(UiSystem& system, int id, engine::Vec2 position) {
  // A touch without a recorded press is ignored; a negative id may create its state here, since it
  // hovers without one.
  if (id >= 0 && pointers_.find(id) == pointers_.end()) return;
  PointerEvent& e = Pointer(id);
  e.delta = position - e.position;
  e.position = position;
  if (id < 0 || e.held) {
    e.currentRaycast = Raycaster::Raycast(system, position);
    Hover(e, e.currentRaycast.node.Get());
  }
  if (e.held) Drag(e);
}

void EventSystem::Drag(PointerEvent& e) {
  engine::Node* drag = e.pointerDrag.Get();
  if (drag == nullptr) return;
  if (!e.dragging) {
    const engine::Vec2 moved = e.position - e.pressPosition;
    // Measured from the press and compared as squares: with the threshold at 10, a move of (6, 8)
    // gives 100 and does not start a drag, while (8, 8) gives 128 and does.
    if (e.useDragThreshold && moved.SqrMagnitude() <= dragThreshold * dragThreshold) return;
    HandlerCall::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  // A drag that belongs to another node takes the press away: the pressed node gets its up now and
  // the click is lost. When both are the same node, the click stays possible.
  if (e.pointerPress.Get() != drag) {
    HandlerCall::Execute<PointerUpHandler>(e.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  HandlerCall::Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(UiSystem& system, int id, engine::Vec2 position) {
  auto it = pointers_.find(id);
  // Without a press to end, a mouse release only counts as a move to that position.
  if (it == pointers_.end() || !it->second.held) {
    if (id < 0) Move(system, id, position);
    return;
  }
  PointerEvent& e = it->second;
  e.delta = position - e.position;
  e.position = position;
  e.currentRaycast = Raycaster::Raycast(system, position);
  engine::Node* hit = e.currentRaycast.node.Get();
  // The release may lie further on than the last move, so the drag is brought up to date first; it
  // can even begin here.
  if (e.held && e.pointerDrag.Get() != nullptr) Drag(e);
  engine::Node* pressed = e.pointerPress.Get();
  HandlerCall::Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  engine::Node* clickTarget = HandlerCall::Find<PointerClickHandler>(hit);
  // Click and drop exclude each other: a dragged node that is also the pressed one, released over
  // itself, gets the click and no drop is sent.
  if (pressed != nullptr && pressed == clickTarget && e.eligibleForClick) {
    ++e.clickCount;
    HandlerCall::Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (e.pointerDrag.Get() != nullptr && e.dragging) {
    HandlerCall::ExecuteHierarchy<DropHandler>(hit, [&](DropHandler& h) { h.OnDrop(e); });
  }
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  // The end of the drag comes after the drop, and the drag state is cleared only after both.
  if (engine::Node* drag = e.pointerDrag.Get(); drag != nullptr && e.dragging) {
    HandlerCall::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.dragging = false;
  e.pointerDrag = nullptr;
  e.held = false;
  // A touch leaves everything it was over and its state is erased, so the reference must not be
  // used afterwards. The mouse keeps its state and goes on hovering.
  if (id >= 0) {
    Hover(e, nullptr);
    pointers_.erase(id);
  } else {
    Hover(e, hit);
  }
}

void EventSystem::Scroll(UiSystem& system, int id, engine::Vec2 wheel) {
  PointerEvent& e = Pointer(id);
  e.scrollDelta = wheel;
  // The wheel event passes no position here, so the pointer's last known one is used.
  const RaycastHit hit = Raycaster::Raycast(system, e.position);
  HandlerCall::ExecuteHierarchy<ScrollHandler>(hit.node.Get(), [&](ScrollHandler& h) { h.OnScroll(e); });
  e.scrollDelta = {};
}

}  // namespace ui
