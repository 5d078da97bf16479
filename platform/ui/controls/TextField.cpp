/*
 * Edits a UTF-8 string by code points. Typed text, Backspace and SetText all end in Apply, which
 * filters, stores, refreshes the label and raises the change event. Selection drives focus:
 * OnSelect opens an edit and remembers the text, and EndEdit closes it once, whether by submit,
 * cancel or deselection.
 */
#include "platform/ui/controls/TextField.h"

#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/Utf8.h"

namespace ui {
namespace {

// Judges one character given those already accepted, so a minus passes only in first place and a
// decimal point only once: "1.2.3" becomes "1.23".
bool Allowed(ContentType type, char32_t c, const std::u32string& sofar) {
  const bool digit = c >= U'0' && c <= U'9';
  const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  switch (type) {
    case ContentType::IntegerNumber:
      return digit || (c == U'-' && sofar.empty());
    case ContentType::DecimalNumber:
      return digit || (c == U'-' && sofar.empty()) || (c == U'.' && sofar.find(U'.') == std::u32string::npos);
    case ContentType::Pin:
      return digit;
    case ContentType::Alphanumeric:
      return digit || letter;
    case ContentType::Name:
      return letter || c == U' ' || c == U'\'' || c == U'-' || c > 0x7F;
    case ContentType::EmailAddress:
      return digit || letter || (c > U' ' && c < 0x7F && c != U'<' && c != U'>');
    default:
      return c >= U' ' && c != 0x7F;
  }
}

}  // namespace

TextField::TextField(const TextField& other)
    : engine::Cloneable<TextField, Selectable>(other),
      SubmitHandler(other),
      CancelHandler(other),
      TextInputHandler(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      text_(other.text_) {}

std::string TextField::Filter(const std::string& text) const {
  std::u32string out;
  for (char32_t c : Utf8::Decode(text)) {
    // The limit counts accepted characters, not input: with a limit of 3, "a1b2c3d4" as
    // IntegerNumber gives "123".
    if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
    if (Allowed(contentType, c, out)) out.push_back(c);
  }
  return Utf8::Encode(out);
}

void TextField::Apply(std::string text, bool notify) {
  std::string filtered = Filter(text);
  if (filtered == text_) {
    // No event for equal text, but the label is refreshed in case its component or the content
    // type changed.
    ShowText();
    return;
  }
  text_ = std::move(filtered);
  ShowText();
  if (notify) onValueChanged.Invoke(text_);
}

void TextField::SetText(std::string text) { Apply(std::move(text), true); }
void TextField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void TextField::ShowText() {
  if (Label* label = textComponent.Get()) {
    label->SetRichText(false);
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One asterisk per code point, not per byte, so "é" shows one.
      label->SetText(std::string(Utf8::CodePointCount(text_), '*'));
    } else {
      label->SetText(text_);
    }
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void TextField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void TextField::OnSelect() {
  Selectable::OnSelect();
  if (!IsInteractable()) return;
  focused_ = true;
  // Kept for OnCancel to restore.
  atFocus_ = text_;
}

void TextField::OnDeselect() {
  Selectable::OnDeselect();
  EndEdit();
}

void TextField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a deselection that follows or is caused by a handler can't raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void TextField::OnSubmit() {
  if (!focused_) return;
  EndEdit();
  if (OwnerEngine() != nullptr && UiSystem::For(*this).Events().SelectedObject() == &GetNode()) {
    UiSystem::For(*this).Events().SetSelectedObject(nullptr);
  }
}

void TextField::OnCancel() {
  if (!focused_) return;
  // Restores the text while still focused, so onValueChanged comes before the onEndEdit that
  // OnSubmit raises.
  Apply(atFocus_, true);
  OnSubmit();
}

void TextField::OnTextInput(const std::string& text) {
  if (!focused_ || !IsInteractable()) return;
  std::string next = text_;
  for (char32_t c : Utf8::Decode(text)) {
    if (c == U'\n' || c == U'\r') continue;
    // Decoded afresh for each character, so those just accepted count towards the limit and the
    // rules.
    std::u32string current = Utf8::Decode(next);
    if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) break;
    if (!Allowed(contentType, c, current)) continue;
    Utf8::Append(next, c);
  }
  // Applied once after the loop, so a chunk of several characters raises a single onValueChanged.
  if (next != text_) Apply(next, true);
}

void TextField::OnBackspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  std::u32string current = Utf8::Decode(text_);
  // Removes a whole code point; cutting one byte could leave invalid UTF-8.
  current.pop_back();
  Apply(Utf8::Encode(current), true);
}

}  // namespace ui
