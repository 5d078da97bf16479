#include "gameplay/arena/items/BonusObject.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/IArenaEffectsLink.h"
#include "gameplay/links/NullArenaEffectsLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "systems/audio/AudioController.h"
#include "systems/player/PlayerSystem.h"

namespace gameplay {

BonusObject::BonusObject() : arenaEffects(&NullArenaEffectsLink::Instance()) {}

BonusObject::BonusObject(const BonusObject& other)
    : Cloneable(other), arenaEffects(&NullArenaEffectsLink::Instance()), sfx(other.sfx) {}

void BonusObject::InjectMembers(framework::Injector& inject) {
  inject(audioController);
  inject(mainGamePlayData);
  inject(arenaEffects);
  inject(groundBlockController);
  inject(playerSystem);
  inject(runtimePlayerSystem);
}

void BonusObject::OnCreate() {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
}

void BonusObject::DoBonus(int playerIndex, systems::ColorType tmpColor) { DefaultDoBonus(playerIndex, tmpColor); }

void BonusObject::DefaultDoBonus(int playerIndex, systems::ColorType tmpColor) {
  if (playerIndex == LocalSeat() && sfx.Get() != nullptr && audioController != nullptr) {
    audioController->PlaySFX(sfx.Get());
  }
  arenaEffects->PlayEffect(systems::ParticleType::InkExplosion,
                           GetTransform().Position() + engine::Vec3(0.0f, kInkHeight, 0.0f), tmpColor);
  Recover();
}

int BonusObject::LocalSeat() const {
  return runtimePlayerSystem != nullptr ? runtimePlayerSystem->CurrentLocalPlayerIndex() : 0;
}

PlayerController* BonusObject::PlayerOf(int seat) const {
  return runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetPlayer(seat) : nullptr;
}

engine::Quat BonusObject::RotationOf(int seat) const {
  PlayerController* player = PlayerOf(seat);
  return player != nullptr ? player->GetTransform().Rotation() : engine::Quat::Identity();
}

utility::PoolableObject* BonusObject::SpawnOnServer(const engine::Ref<engine::Template>& source, engine::Vec3 position,
                                                    engine::Quat rotation) const {
  const engine::Template* t = source.Get();
  if (t == nullptr || mainGamePlayData == nullptr) return nullptr;
  auto* poolable = t->Root().GetComponent<utility::PoolableObject>();
  if (poolable == nullptr) return nullptr;
  return mainGamePlayData->GenerateItemOnServer(poolable, position, rotation);
}

void BonusObject::Recover() { NetworkObjectPool::RecoverItem(*this); }

}  // namespace gameplay
