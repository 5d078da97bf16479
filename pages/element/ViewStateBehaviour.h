#pragma once
// An animator state behaviour: on entering "Disable" outside a transition, records once per node the
// nearest element above the animator. Nothing reads the record.
#include <map>

#include "platform/engine/core/Ref.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"

namespace pages {

class ViewElement;

class ViewStateBehaviour : public ui::AnimatorStateBehaviour {
 public:
  void OnStateEnter(ui::Animator& animator, const std::string& state) override;

  // Per engine, by the animator node's instance id.
  static std::map<int, engine::Ref<ViewElement>>& viewElements();
};

}  // namespace pages
