#pragma once
// Colours a selectable control by its interaction state from a SelectablePalette: the shadow image, the
// shadow effect and the two-colour gradient. The state (Disabled, else Pressed, else Selected, else
// Highlighted, else Normal) follows the UI events; a changed state is applied each frame.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/ui/events/DeselectHandler.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerEnterHandler.h"
#include "platform/ui/events/PointerExitHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/SelectHandler.h"
#include "utility/effects/SelectablePalette.h"

namespace ui {
class Gradient;
class Image;
class Selectable;
class Shadow;
}  // namespace ui

namespace utility {

class PaletteControl : public engine::Cloneable<PaletteControl, engine::Behaviour>,
                       public ui::PointerDownHandler,
                       public ui::PointerUpHandler,
                       public ui::PointerEnterHandler,
                       public ui::PointerExitHandler,
                       public ui::SelectHandler,
                       public ui::DeselectHandler {
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  PaletteControl() = default;
  PaletteControl(const PaletteControl& other);

  engine::Ref<ui::Gradient> gradient;
  engine::Ref<ui::Image> shadowImage;
  engine::Ref<ui::Shadow> shadowComponent;
  engine::Ref<SelectablePalette> palette;
  engine::Ref<ui::Selectable> selectable;

  SelectionState CurrentState() const;
  SelectionState LastSelectionState() const { return lastSelectionState_; }
  bool IsPointerInside() const { return isPointerInside_; }
  bool IsPointerDown() const { return isPointerDown_; }
  bool HasSelection() const { return hasSelection_; }

  void SetPalette(SelectablePalette* value);
  void InstantClearState();
  void ApplyToNormal() { Apply(SelectionState::Normal); }
  void ApplyToHighlighted() { Apply(SelectionState::Highlighted); }
  void ApplyToPressed() { Apply(SelectionState::Pressed); }
  void ApplyToSelected() { Apply(SelectionState::Selected); }
  void ApplyToDisabled() { Apply(SelectionState::Disabled); }

  void OnPointerDown(ui::PointerEvent& event) override;
  void OnPointerUp(ui::PointerEvent& event) override;
  // Not among the events the Part subscribes; subscribed here so that a mouse hover highlights.
  void OnPointerEnter(ui::PointerEvent& event) override;
  void OnPointerExit(ui::PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Apply(SelectionState state);
  void ApplyCurrent();

  SelectionState lastSelectionState_ = SelectionState::Normal;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace utility
