#pragma once
// Receives typed text (UTF-8) and Backspace while the node is the selected object.
#include <string>

namespace ui {

class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void OnTextInput(const std::string& text) = 0;
  virtual void OnBackspace() = 0;
};

}  // namespace ui
