#include "gameplay/arena/dye/DyeBall.h"

#include "framework/Injector.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "systems/audio/AudioController.h"

namespace gameplay {

using Property = ShaderProptiesController::ShaderProperty;

void DyeBall::InjectMembers(framework::Injector& inject) {
  DyeObject::InjectMembers(inject);
  inject(shaderProptiesController);
  inject(runtimePlayerSystem);
}

void DyeBall::OnEnable() {
  isInit = false;
  viewColor = systems::ColorType::NoColor;
  ShowView();
  if (ArenaObjectSync::IsGuestCopy(*this)) {
    if (auto* body = GetComponent<physics::RigidBody>()) body->SetIsKinematic(true);
  }
}

void DyeBall::TakeView(const DyeView& view) {
  DyeObject::TakeView(view);
  viewColor = view.color;
}

void DyeBall::ShowView() {
  if (isInit) viewColor = color;
  ColorObjectPicker* picker = colorPicker.Get();
  if (picker == nullptr) return;
  if (render::MeshRenderer* mesh = meshRenderer.Get()) mesh->SetMaterial(picker->GetColorMaterial(viewColor));
  if (render::SpriteRenderer* icon = iconRenderer.Get()) icon->SetSprite(picker->GetColorSprite(viewColor));
  if (indicator::IndicatorTarget* target = indicatorIcon.Get()) {
    target->icon = picker->GetColorSprite(viewColor);
    target->color = picker->GetColor(viewColor);
  }
}

void DyeBall::OnContactBegin(const physics::Contact& contact) {
  if (contact.other == nullptr || !contact.other->GetNode().CompareTag(TagDefine::Player)) return;
  PlayerController* pusher = contact.other->GetComponentInParent<PlayerController>();
  if (pusher == nullptr) return;
  player = pusher;
  const bool host = ActsAsHost();
  // A colourless pusher would make the ball an eraser: it keeps its colour.
  if (host && pusher->skin_color.Get() != systems::ColorType::NoColor) {
    Setup(pusher->playerIndex.Get(), pusher->skin_color.Get());
  }
  PlayPushAnimation();
  const int localSeat = runtimePlayerSystem != nullptr ? runtimePlayerSystem->CurrentLocalPlayerIndex() : 0;
  if (pusher->playerIndex.Get() == localSeat && hitSfx.Get() != nullptr && audioController != nullptr) {
    audioController->PlaySFX(hitSfx.Get());
  }
  if (host) {
    if (auto* body = GetComponent<physics::RigidBody>(); body != nullptr && !body->IsKinematic()) {
      const engine::Vec3 v = body->Velocity();
      body->SetVelocity({v.x * kPushX, v.y * kPushY, v.z * kPushZ});
    }
  }
  AfterPush();
}

void DyeBall::OnTriggerBegin(physics::Collider& other) {
  DyeObject::OnTriggerBegin(other);
  if (!other.GetNode().CompareTag(TagDefine::revertZone) || !ActsAsHost() || groundBlockController == nullptr) return;
  GroundBlockView* cell = groundBlockController->GetRandomBlock();
  auto* body = GetComponent<physics::RigidBody>();
  if (cell == nullptr || body == nullptr) return;
  body->SetPosition(cell->GetTransform().Position());
  body->SetVelocity({});
  if (auto* sync = GetComponent<net::PositionSync>()) sync->Teleport();
}

float DyeBall::DyeColorIntensity() const {
  // The arena keeps the dye colour intensity of its light (normal or disco) in this global.
  if (shaderProptiesController == nullptr) return 1.0f;
  return render::ShaderGlobals::GetFloat(shaderProptiesController->GetID(Property::_GroundColorIntensityMuiltiplier));
}

void DyeBall::PlayPushAnimation() {
  ++pushes_;
  render::MeshRenderer* mesh = meshRenderer.Get();
  if (mesh == nullptr) return;
  if (!pushTween_.Valid() || !pushTween_.IsActive()) {
    pushTween_ = tween::PunchScale(mesh->GetTransform(), {-0.3f, -0.3f, -0.3f}, 0.7, 10, 1.0f);
    pushTween_.KeepOnComplete();
  }
  pushTween_.Restart();
  colorLightTween_.Kill();
  if (shaderProptiesController == nullptr) return;
  const int id = shaderProptiesController->GetID(Property::_ColorIntensity);
  std::shared_ptr<render::Material> material = mesh->OwnMaterial();
  if (material == nullptr) return;
  material->SetFloat(id, DyeColorIntensity());
  engine::Ref<render::MeshRenderer> target(mesh);
  colorLightTween_ = tween::To<float>(
      [target, id]() -> float {
        render::MeshRenderer* r = target.Get();
        return r != nullptr && r->Material() != nullptr ? r->Material()->GetFloat(id) : 1.0f;
      },
      [target, id](float value) {
        // Its own copy: a colour from the host may have put the shared material back meanwhile.
        if (render::MeshRenderer* r = target.Get(); r != nullptr && r->Material() != nullptr)
          r->OwnMaterial()->SetFloat(id, value);
      },
      1.0f, 1.0);
  colorLightTween_.SetEase(tween::Ease::OutCubic).BindTo(mesh);
}

}  // namespace gameplay
