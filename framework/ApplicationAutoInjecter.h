#pragma once
// Injects, once at its creation, every injectable component on its node and on all its descendants
// (inactive ones too, so panels hidden at start are served as well).
#include "platform/engine/scene/Behaviour.h"

namespace framework {

class ApplicationAutoInjecter : public engine::Cloneable<ApplicationAutoInjecter, engine::Behaviour> {
 public:
  ApplicationAutoInjecter() = default;
  // A copy injects again: the flag is run-time state, not a setting.
  ApplicationAutoInjecter(const ApplicationAutoInjecter& other) : Cloneable(other) {}

  bool injectFinish = false;

 protected:
  void OnCreate() override;
};

}  // namespace framework
