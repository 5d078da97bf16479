#include "gameplay/arena/zones/TriggerableBase.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "systems/audio/AudioController.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "systems/texteffect/TextEffectSystem.h"

namespace gameplay {

void TriggerableBase::InjectMembers(framework::Injector& inject) {
  inject(textEffectSystem);
  inject(audioController);
  inject(runtimePlayerSystem);
}

void TriggerableBase::OnCreate() {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
}

bool TriggerableBase::IsLocalSeat(const TriggerSender& sender) const {
  const int local = runtimePlayerSystem != nullptr ? runtimePlayerSystem->CurrentLocalPlayerIndex() : 0;
  return sender.id == local;
}

void TriggerableBase::PlayOuch(const TriggerSender& sender) {
  if (textEffectSystem == nullptr) return;
  const float side = GetNode().OwnerEngine()->GetRandom().Range(-5.0f, 5.0f);
  textEffectSystem->PlayTextEffect(systems::TextEffect::Ouch,
                                   sender.GetTransform().Position() + engine::Vec3{side, 4.0f, 0.0f});
}

}  // namespace gameplay
