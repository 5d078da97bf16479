#pragma once
// Receives Escape while the node is selected.
namespace ui {

class CancelHandler {
 public:
  virtual ~CancelHandler() = default;
  virtual void OnCancel() = 0;
};

}  // namespace ui
