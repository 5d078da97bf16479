#pragma once
// A selectable that raises onClick on a click, on Submit() and on Enter while selected, each only while
// it is active and interactable.
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/events/PointerClickHandler.h"
#include "platform/ui/events/SubmitHandler.h"

namespace ui {

class Button : public engine::Cloneable<Button, Selectable>, public PointerClickHandler, public SubmitHandler {
 public:
  UiEvent<> onClick;

  void Submit() { Press(); }

  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override { Press(); }

 private:
  void Press();
};

}  // namespace ui
