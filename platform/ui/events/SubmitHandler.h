#pragma once
// Receives Enter while the node is selected.
namespace ui {

class SubmitHandler {
 public:
  virtual ~SubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

}  // namespace ui
