#pragma once
// Receives the node stopped being the selected object.
namespace ui {

class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace ui
