#pragma once
// A text entry: focused while selected, it takes typed text and Backspace, limits the length in code
// points, filters by content type, and shows the text in its label with markup off (typed text is never
// markup). onValueChanged follows every edit; onEndEdit comes when it loses focus or on Enter.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/events/CancelHandler.h"
#include "platform/ui/events/SubmitHandler.h"
#include "platform/ui/events/TextInputHandler.h"

namespace ui {

class Label;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

class TextField : public engine::Cloneable<TextField, Selectable>,
                  public SubmitHandler,
                  public CancelHandler,
                  public TextInputHandler {
 public:
  TextField() = default;
  TextField(const TextField& other);

  engine::Ref<Label> textComponent;
  engine::Ref<Graphic> placeholder;
  int characterLimit = 0;  // code points; 0 for none
  ContentType contentType = ContentType::Standard;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& Text() const { return text_; }
  // Applies the limit and the content type; raises onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool IsFocused() const { return focused_; }

  void OnSelect() override;
  void OnDeselect() override;
  void OnSubmit() override;
  void OnCancel() override;
  void OnTextInput(const std::string& text) override;
  void OnBackspace() override;

 protected:
  void OnEnable() override;

 private:
  std::string Filter(const std::string& text) const;
  void Apply(std::string text, bool notify);
  void ShowText();
  void EndEdit();

  std::string text_;
  std::string atFocus_;
  bool focused_ = false;
};

}  // namespace ui
