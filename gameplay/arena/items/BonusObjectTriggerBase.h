#pragma once
// A component that sets off an item of its own node (taken from the node at creation when not given).
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace gameplay {

class BonusObject;

class BonusObjectTriggerBase : public engine::Cloneable<BonusObjectTriggerBase, engine::Behaviour> {
 public:
  engine::Ref<BonusObject> bonusObject;

 protected:
  void OnCreate() override;
};

}  // namespace gameplay
