#pragma once
// A control with a state (Disabled, Pressed, Selected, Highlighted, Normal) shown by a transition
// (colour tints, sprites, or animator triggers named after the state) and told to listener components on
// its node. Interactable when its own flag is on and no enabled canvas group from its node up (to one
// with ignoreParentGroups) has interactable off.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/ColorBlock.h"
#include "platform/ui/controls/Navigation.h"
#include "platform/ui/controls/SelectionState.h"
#include "platform/ui/controls/SpriteState.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/DeselectHandler.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerEnterHandler.h"
#include "platform/ui/events/PointerExitHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/SelectHandler.h"

namespace ui {

class Graphic;
class CanvasGroup;

enum class Transition { None, Colors, Sprites, Animator };

class Selectable : public engine::Cloneable<Selectable, UiBehaviour>,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // The flag and the canvas groups; the blocking group in `blocker`.
  bool IsInteractable(const CanvasGroup** blocker = nullptr) const;

  Navigation navigation;
  Transition transition = Transition::Colors;
  ColorBlock colors;
  SpriteState spriteState;
  engine::Ref<Graphic> targetGraphic;

  SelectionState CurrentState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override { Evaluate(); }
  // Shows the state and tells the listeners when it differs from the one shown.
  void Evaluate();
  virtual void DoStateTransition(SelectionState state);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool shown_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  std::shared_ptr<render::Sprite> normalSprite_;
  bool normalSpriteKept_ = false;
};

}  // namespace ui
