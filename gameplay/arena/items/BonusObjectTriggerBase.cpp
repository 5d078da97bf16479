#include "gameplay/arena/items/BonusObjectTriggerBase.h"

#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

void BonusObjectTriggerBase::OnCreate() {
  if (bonusObject.Get() == nullptr) bonusObject = GetComponent<BonusObject>();
}

}  // namespace gameplay
