#pragma once
// "ui/MessageBoxButton": one pooled dialog button, linked as "Button" and "Text".
namespace engine {
class Template;
}

namespace content {

class MessageBoxButtonTemplate {
 public:
  static constexpr const char* kName = "ui/MessageBoxButton";
  static constexpr float kWidth = 250.0f;
  static constexpr float kHeight = 96.0f;
  static engine::Template* Define();
};

}  // namespace content
