#include "gameplay/arena/zones/Stamper.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/animation/Animator.h"
#include "systems/audio/AudioController.h"

namespace gameplay {

void Stamper::InjectMembers(framework::Injector& inject) {
  inject(audioController);
  inject(groundBlockController);
}

void Stamper::OnCreate() {
  animator = GetComponentInChildren<ui::Animator>(true);
  collider = GetComponent<physics::BoxCollider>();
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
}

engine::RoutineHandle Stamper::Hit() {
  routine.Stop();
  routine = StartRoutine(StampRoutine());
  return routine;
}

engine::Routine Stamper::StampRoutine() {
  if (audioController != nullptr) audioController->PlaySFX(warningSfx.Get());
  co_await engine::WaitSeconds{hitWait};
  if (ui::Animator* a = animator.Get()) a->SetTrigger(trigger_Hit);
  BlockTest();
  co_await engine::WaitSeconds{0.7};
  if (audioController != nullptr) audioController->PlaySFX(hitSfx.Get());
  co_await engine::WaitSeconds{GetNode().OwnerEngine()->GetRandom().Range(endTimeRange.x, endTimeRange.y)};
  End();
  co_await engine::WaitSeconds{1.2};
  ResetBlocks();
  if (NetworkObjectPool* pool = NetworkObjectPool::Instance()) pool->Recovery(this);
  routine = engine::RoutineHandle();
}

void Stamper::BlockTest() {
  if (groundBlockController == nullptr) return;
  engine::Transform& t = transformCache();
  const physics::BoxCollider* box = collider.Get();
  const engine::Vec3 size = box != nullptr ? box->Size() : engine::Vec3::One();
  const engine::Vec3 half = size * 0.5f * t.LocalScale().x;
  for (GroundBlockView* view : groundBlockController->CellsInBox(t.Position(), half)) {
    groundBlockController->SetBlockAvailable(view->x, view->y, false);
    blocks.emplace_back(view);
  }
}

void Stamper::ResetBlocks() {
  if (groundBlockController != nullptr) {
    for (const auto& ref : blocks) {
      if (GroundBlockView* view = ref.Get()) groundBlockController->SetBlockAvailable(view->x, view->y, true);
    }
  }
  blocks.clear();
}

void Stamper::End() {
  if (ui::Animator* a = animator.Get()) a->SetTrigger(trigger_End);
}

void Stamper::OnReUse() {
  if (ui::Animator* a = animator.Get()) {
    a->ResetTrigger(trigger_Hit);
    a->ResetTrigger(trigger_End);
  }
}

}  // namespace gameplay
