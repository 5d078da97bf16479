/*
 * Keeps a chosen index in step with a caption and builds the list of options from scratch each
 * time it opens. Show() creates two node trees, a blocker under the root canvas and the list under
 * this node, and Hide() destroys both. Items and blocker call back through a Ref to the drop-down,
 * and a choice goes through SetValue before the list closes.
 */
#include "platform/ui/controls/DropDown.h"

#include <algorithm>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"

namespace ui {
namespace {

// The list's sorting order; the blocker takes 29999, so it lies over lower layers but under the
// list.
constexpr int kListOrder = 30000;

// With the anchors on the parent's corners and no size delta, the rectangle is exactly the
// parent's.
void Stretch(engine::RectTransform& r) {
  r.anchorMin = {0.0f, 0.0f};
  r.anchorMax = {1.0f, 1.0f};
  r.sizeDelta = {0.0f, 0.0f};
  r.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

// The open list and the blocker are not copied: a copy starts closed, and its Hide() can't destroy
// the original's nodes.
DropDown::DropDown(const DropDown& other)
    : engine::Cloneable<DropDown, Selectable>(other),
      PointerClickHandler(other),
      SubmitHandler(other),
      CancelHandler(other),
      captionText(other.captionText),
      captionImage(other.captionImage),
      options(other.options),
      itemHeight(other.itemHeight),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

void DropDown::SetValue(int value, bool notify) {
  // With 3 options, 7 becomes 2. The empty case is apart because std::clamp needs an upper bound
  // no lower than the lower one, and size - 1 would be -1.
  const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (clamped == value_) {
    // The index is the same but the option's text or image may have changed, so the caption is
    // redrawn without an event.
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void DropDown::ClearOptions() {
  options.clear();
  // Reset directly, so onValueChanged is not raised.
  value_ = 0;
  RefreshShownValue();
}

void DropDown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void DropDown::AddOptions(const std::vector<DropDownOption>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void DropDown::RefreshShownValue() {
  // The options are public and can shrink under the value; an index out of range shows an empty
  // caption.
  const DropDownOption* shown = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
  if (Label* label = captionText.Get()) label->SetText(shown != nullptr ? shown->text : std::string());
  if (Image* image = captionImage.Get()) {
    image->SetSprite(shown != nullptr ? shown->image : nullptr);
    image->SetEnabled(shown != nullptr && shown->image != nullptr);
  }
}

void DropDown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void DropDown::OnDisable() {
  // The blocker hangs under the root canvas, so it would stay there and keep taking clicks if only
  // this node were switched off.
  Hide();
  Selectable::OnDisable();
}

void DropDown::OnPointerClick(PointerEvent& /*event*/) {
  if (IsActive() && IsInteractable()) Show();
}

void DropDown::OnSubmit() {
  if (IsActive() && IsInteractable()) Show();
}

void DropDown::Show() {
  // A second list would overwrite the references to the first, and Hide() could no longer reach
  // it.
  if (IsExpanded() || Rect() == nullptr) return;
  Canvas* canvas = Canvas::Of(GetNode());
  if (canvas == nullptr) return;
  Canvas* root = canvas->RootCanvas();
  // The blocker covers the root canvas, just below the list, and closes it.
  engine::Node* blocker = engine::Node::CreateUI("Blocker", &root->GetTransform());
  Stretch(*blocker->GetRectTransform());
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->overrideSorting = true;
  blockerCanvas->sortingOrder = kListOrder - 1;
  // A nested canvas is skipped by the raycast without its own raycaster, and the clear image gives
  // it something to hit.
  blocker->AddComponent<GraphicRaycaster>();
  blocker->AddComponent<Image>()->SetColor(engine::Color::Clear());
  // The blocker isn't a child of this node and may outlive it, so the listeners hold a Ref and
  // check it instead of capturing this.
  engine::Ref<DropDown> self(this);
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (DropDown* d = self.Get()) d->Hide();
  });
  blocker_ = blocker;

  const float height = itemHeight > 0.0f ? itemHeight : RectLayout::Size(*Rect()).y;
  engine::Node* list = engine::Node::CreateUI("Dropdown List", &GetTransform());
  engine::RectTransform& lr = *list->GetRectTransform();
  // Anchored to the bottom edge with the pivot at the top, the list hangs below the drop-down: 4
  // options of height 30 make it 120 tall.
  lr.anchorMin = {0.0f, 0.0f};
  lr.anchorMax = {1.0f, 0.0f};
  lr.pivot = {0.5f, 1.0f};
  lr.sizeDelta = {0.0f, height * static_cast<float>(options.size())};
  lr.SetAnchoredPosition({0.0f, 0.0f});
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListOrder;
  list->AddComponent<GraphicRaycaster>();
  list->AddComponent<Image>();
  for (std::size_t i = 0; i < options.size(); ++i) {
    engine::Node* item = engine::Node::CreateUI("Item " + std::to_string(i) + ": " + options[i].text, &lr);
    engine::RectTransform& ir = *item->GetRectTransform();
    ir.anchorMin = {0.0f, 1.0f};
    ir.anchorMax = {1.0f, 1.0f};
    ir.pivot = {0.5f, 1.0f};
    ir.sizeDelta = {0.0f, height};
    // Items stack downwards from the list's top: with height 30, item 2 sits at -60.
    ir.SetAnchoredPosition({0.0f, -height * static_cast<float>(i)});
    auto* background = item->AddComponent<Image>();
    auto* toggle = item->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    // Set before the listener is added, so opening the list can't choose an option and close it.
    toggle->SetIsOn(static_cast<int>(i) == value_, false);
    const int index = static_cast<int>(i);
    // The bool is ignored: switching off the current item also closes the list, and SetValue then
    // raises nothing because the value is the same.
    toggle->onValueChanged.AddListener([self, index](bool) {
      if (DropDown* d = self.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
    engine::Node* text = engine::Node::CreateUI("Item Label", &ir);
    Stretch(*text->GetRectTransform());
    auto* label = text->AddComponent<Label>();
    if (Label* caption = captionText.Get()) {
      label->SetFont(caption->GetFont());
      label->SetFontSize(caption->FontSize());
      label->SetColor(caption->Color());
      label->SetAlignment(caption->Alignment());
    }
    label->SetText(options[i].text);
    // Keeps the text from taking the hit, which is meant for the item's background.
    label->raycastTarget = false;
  }
  list_ = list;
}

void DropDown::Hide() {
  if (engine::Node* list = list_.Get()) engine::Destroy(list);
  if (engine::Node* blocker = blocker_.Get()) engine::Destroy(blocker);
  // Cleared at once, so IsExpanded() is false and Show() can build a new list whenever the old
  // nodes actually go. Calling Hide() with nothing open does nothing.
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace ui
