/*
 * Turns pointer, selection and interactability changes into one visible state. Handlers set a flag
 * and call Evaluate, which derives the state through CurrentState and, if it differs from the one
 * last shown, runs DoStateTransition and then notifies listeners. Selection goes through the event
 * system: Select only requests it, and hasSelection_ changes in OnSelect and OnDeselect. OnDisable
 * bypasses Evaluate to put the look back to normal.
 */
#include "platform/ui/controls/Selectable.h"

#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/SelectionStateListener.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/graphic/Image.h"

namespace ui {

// Copies the settings only. Pointer, selection and shown-state flags and the kept normal sprite
// start at their defaults, so a copy isn't born pressed or selected.
Selectable::Selectable(const Selectable& other)
    : engine::Cloneable<Selectable, UiBehaviour>(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      PointerEnterHandler(other),
      PointerExitHandler(other),
      SelectHandler(other),
      DeselectHandler(other),
      navigation(other.navigation),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // A control that can't be used must not keep the selection, so it is given up before the new
  // state is evaluated.
  if (!interactable_ && OwnerEngine() != nullptr && UiSystem::For(*this).Events().SelectedObject() == &GetNode()) {
    UiSystem::For(*this).Events().SetSelectedObject(nullptr);
  }
  Evaluate();
}

bool Selectable::IsInteractable(const CanvasGroup** blocker) const {
  if (!interactable_) return false;
  return CanvasGroup::AllowsInteraction(GetNode(), blocker);
}

// The order of the tests is the priority: a selected control held down under the pointer gives
// Pressed, and Selected again after release.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (OwnerEngine() == nullptr) return;
  UiSystem::For(*this).Events().SetSelectedObject(&GetNode());
}

void Selectable::OnPointerDown(PointerEvent& /*event*/) {
  if (IsInteractable() && navigation.mode != NavigationMode::None) Select();
  // Recorded even when not interactable; CurrentState still answers Disabled then, but shows
  // Pressed if the control becomes interactable while held.
  pointerDown_ = true;
  Evaluate();
}

void Selectable::OnPointerUp(PointerEvent& /*event*/) {
  pointerDown_ = false;
  Evaluate();
}

void Selectable::OnPointerEnter(PointerEvent& /*event*/) {
  pointerInside_ = true;
  Evaluate();
}

void Selectable::OnPointerExit(PointerEvent& /*event*/) {
  pointerInside_ = false;
  Evaluate();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  Evaluate();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  Evaluate();
}

void Selectable::OnEnable() {
  // Forgets the last shown state, so Evaluate applies and announces the current one even if it is
  // the same as before.
  shown_ = false;
  Evaluate();
}

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
  if (OwnerEngine() != nullptr && UiSystem::For(*this).Events().SelectedObject() == &GetNode()) {
    UiSystem::For(*this).Events().SetSelectedObject(nullptr);
  }
  hasSelection_ = false;
  // Called directly because Evaluate ignores inactive controls; listeners therefore hear nothing
  // of this reset.
  DoStateTransition(SelectionState::Normal);
  shown_ = false;
}

void Selectable::Evaluate() {
  if (OwnerEngine() == nullptr || !IsActiveAndEnabled()) return;
  const SelectionState state = CurrentState();
  if (shown_ && state == shownState_) return;
  shown_ = true;
  // Stored before the transition and the callbacks, so a nested Evaluate that finds the same state
  // returns at once.
  shownState_ = state;
  DoStateTransition(state);
  // Listeners are gathered as Refs first, because a callback may add or remove components while
  // the node's list would be iterated.
  std::vector<engine::Ref<engine::Component>> listeners;
  for (const auto& c : GetNode().Components()) {
    if (dynamic_cast<SelectionStateListener*>(c.get()) != nullptr) listeners.emplace_back(c.get());
  }
  for (const auto& ref : listeners) {
    auto* listener = dynamic_cast<SelectionStateListener*>(ref.Get());
    if (listener == nullptr) continue;
    if (const auto* b = dynamic_cast<const engine::Behaviour*>(ref.Get()); b != nullptr && !b->Enabled()) continue;
    // An exception from one listener is logged and the remaining ones are still told.
    try {
      listener->OnSelectionStateChanged(state);
    } catch (...) {
      engine::Log::Exception(std::current_exception(), ref.Get());
    }
  }
}

void Selectable::DoStateTransition(SelectionState state) {
  switch (transition) {
    case Transition::None:
      break;
    case Transition::Colors: {
      Graphic* g = targetGraphic.Get();
      if (g == nullptr) break;
      engine::Color c = colors.normalColor;
      if (state == SelectionState::Highlighted) c = colors.highlightedColor;
      if (state == SelectionState::Pressed) c = colors.pressedColor;
      if (state == SelectionState::Selected) c = colors.selectedColor;
      if (state == SelectionState::Disabled) c = colors.disabledColor;
      g->SetTint(c * colors.colorMultiplier);
      break;
    }
    case Transition::Sprites: {
      auto* image = dynamic_cast<Image*>(targetGraphic.Get());
      if (image == nullptr) break;
      // The image's sprite is read just once, before the first swap; later reads could return a
      // state sprite and lose the normal one.
      if (!normalSpriteKept_) {
        normalSprite_ = image->Sprite();
        normalSpriteKept_ = true;
      }
      std::shared_ptr<render::Sprite> sprite = normalSprite_;
      // A state without its own sprite falls back to the normal one.
      if (state == SelectionState::Highlighted && spriteState.highlighted) sprite = spriteState.highlighted;
      if (state == SelectionState::Pressed && spriteState.pressed) sprite = spriteState.pressed;
      if (state == SelectionState::Selected && spriteState.selected) sprite = spriteState.selected;
      if (state == SelectionState::Disabled && spriteState.disabled) sprite = spriteState.disabled;
      image->SetSprite(sprite);
      break;
    }
    case Transition::Animator: {
      Animator* animator = GetComponent<Animator>();
      if (animator == nullptr || !animator->IsActiveAndEnabled() || !animator->HasController()) break;
      static constexpr SelectionState kAll[] = {SelectionState::Normal, SelectionState::Highlighted,
                                                SelectionState::Pressed, SelectionState::Selected,
                                                SelectionState::Disabled};
      // Clears triggers of other states that may still be pending, so a quick Highlighted then
      // Pressed doesn't later play Highlighted.
      for (SelectionState s : kAll) {
        if (s != state) animator->ResetTrigger(SelectionStateName(s));
      }
      animator->SetTrigger(SelectionStateName(state));
      break;
    }
  }
}

}  // namespace ui
