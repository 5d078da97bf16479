#pragma once
// "ui/MessageBox": the dialog of the overlay page "MessageBox", on the 750 x 1334 canvas.
namespace engine {
class Template;
}

namespace content {

class MessageBoxTemplate {
 public:
  static constexpr const char* kName = "ui/MessageBox";
  static engine::Template* Define();
};

}  // namespace content
