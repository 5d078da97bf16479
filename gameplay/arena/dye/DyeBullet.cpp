#include "gameplay/arena/dye/DyeBullet.h"

#include "framework/Injector.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "systems/player/PlayerSystem.h"

namespace gameplay {

void DyeBullet::InjectMembers(framework::Injector& inject) {
  DyeObject::InjectMembers(inject);
  inject(playerSystem);
}

void DyeBullet::ShowView() {
  if (playerSystem == nullptr) return;
  for (const systems::TemplateRef& effect :
       playerSystem->SkinData().GetBodyColorLoopEffect(systems::BodyType::C00, color)) {
    const engine::Template* source = effect.Get();
    if (source == nullptr) continue;
    engine::Node* copy = engine::Instantiate(*source, &GetTransform());
    engine::Transform& t = copy->GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    effects_.emplace_back(copy);
  }
}

void DyeBullet::OnPhysicsStep() {
  engine::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Forward() * (speed * static_cast<float>(engine::Time::FixedDeltaTime())));
}

void DyeBullet::OnRecovery() {
  DyeObject::OnRecovery();
  for (const engine::Ref<engine::Node>& effect : effects_) {
    if (engine::Node* node = effect.Get()) engine::Destroy(node);
  }
  effects_.clear();
}

}  // namespace gameplay
