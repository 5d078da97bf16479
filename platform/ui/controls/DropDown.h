#pragma once
// A choice among options: a click opens the list over everything (its own top canvas) with a closing
// blocker behind it; choosing an item sets the value and closes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/events/CancelHandler.h"
#include "platform/ui/events/PointerClickHandler.h"
#include "platform/ui/events/SubmitHandler.h"

namespace render {
class Sprite;
}

namespace ui {

class Label;
class Image;

struct DropDownOption {
  std::string text;
  std::shared_ptr<render::Sprite> image;
};

class DropDown : public engine::Cloneable<DropDown, Selectable>,
                 public PointerClickHandler,
                 public SubmitHandler,
                 public CancelHandler {
 public:
  DropDown() = default;
  DropDown(const DropDown& other);

  engine::Ref<Label> captionText;
  engine::Ref<Image> captionImage;
  std::vector<DropDownOption> options;
  // Height of one item in the list; 0 for the drop-down's own height.
  float itemHeight = 0.0f;
  UiEvent<int> onValueChanged;

  int Value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changes and notify.
  void SetValue(int value, bool notify = true);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropDownOption>& more);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  // The open list's node (null when closed).
  engine::Node* List() const { return list_.Get(); }

  void OnPointerClick(PointerEvent& event) override;
  void OnSubmit() override;
  void OnCancel() override { Hide(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int value_ = 0;
  engine::Ref<engine::Node> list_;
  engine::Ref<engine::Node> blocker_;
};

}  // namespace ui
