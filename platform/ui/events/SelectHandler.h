#pragma once
// Receives the node became the selected object.
namespace ui {

class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
};

}  // namespace ui
