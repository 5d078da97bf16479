#pragma once
// Turns the frame's pointer and key events into UI events, in the early update: enter and exit, down,
// up and click, drags past a threshold, drops, scrolls, and the selected object with select, deselect,
// submit (Enter) and cancel (Escape). Each pointer is followed on its own. The mouse is pointer −1 and
// hovers; a touch enters at down and exits after up.
#include <map>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/events/PointerEvent.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace ui {

class UiSystem;

class EventSystem {
 public:
  // Pixels a pointer must move past the press before a drag starts.
  float dragThreshold = 10.0f;

  static EventSystem& Current();

  engine::Node* SelectedObject() const { return selected_.Get(); }
  void SetSelectedObject(engine::Node* node);

  // The frame's events of the engine's input, in order.
  void Process(UiSystem& system);

  const PointerEvent* FindPointer(int id) const;
  // Drops every pointer's state (a touch in progress is forgotten without events).
  void Reset();

 private:
  PointerEvent& Pointer(int id);
  void Press(UiSystem& system, int id, engine::Vec2 position);
  void Move(UiSystem& system, int id, engine::Vec2 position);
  void Release(UiSystem& system, int id, engine::Vec2 position);
  void Scroll(UiSystem& system, int id, engine::Vec2 wheel);
  void Drag(PointerEvent& e);
  void Hover(PointerEvent& e, engine::Node* enter);

  std::map<int, PointerEvent> pointers_;
  engine::Ref<engine::Node> selected_;
  bool selecting_ = false;
};

}  // namespace ui
