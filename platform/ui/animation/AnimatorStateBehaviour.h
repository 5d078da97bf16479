#pragma once
// Code attached to an animator state by registered type name: told when its state is entered and left,
// and when the layer starts at its default state. Each animator makes its own instances.
#include <string>

namespace ui {

class Animator;

class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
  virtual void OnStateMachineEnter(Animator& /*animator*/) {}
};

}  // namespace ui
