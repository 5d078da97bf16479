#include "gameplay/arena/dye/DyeObject.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerGrid.h"
#include "systems/audio/AudioController.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {

void DyeObject::InjectMembers(framework::Injector& inject) {
  inject(groundBlockController);
  inject(mainGamePlayData);
  inject(velmoraSystem);
  inject(audioController);
}

void DyeObject::OnCreate() {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
}

void DyeObject::Setup(int seat, systems::ColorType paint) {
  playerIndex = seat;
  color = paint;
  isInit = true;
  currentTime = 0.0f;
  ShowView();
  if (ArenaObjectSync* sync = GetComponent<ArenaObjectSync>()) sync->SendSetupView(MakeView());
}

void DyeObject::ReceiveView(const DyeView& view) {
  TakeView(view);
  currentTime = 0.0f;
  ShowView();
}

DyeView DyeObject::MakeView() const {
  DyeView view;
  view.seat = playerIndex;
  view.color = color;
  return view;
}

void DyeObject::TakeView(const DyeView& view) {
  playerIndex = view.seat;
  color = view.color;
}

void DyeObject::PlayColorParticle() {
  if (ColorObjectPicker* picker = colorPicker.Get()) picker->GetColorParticle(color);
}

void DyeObject::OnFrame() {
  currentTime += utility::GlobalTimer::deltaTime();
  if (diedTimes > 0.0f && currentTime > diedTimes) Recover();
}

void DyeObject::OnRecovery() {
  currentTime = 0.0f;
  isInit = false;
}

void DyeObject::OnGridCellBegin(const physics::GridCell& cell) {
  if (!isInit || groundBlockController == nullptr || cell.grid == nullptr) return;
  if (cell.grid->Tag() != TagDefine::groundTag) return;
  groundBlockController->HitGround(cell, playerIndex, color, layer);
}

void DyeObject::OnTriggerBegin(physics::Collider& other) {
  if (!isInit || groundBlockController == nullptr) return;
  if (other.GetNode().CompareTag(TagDefine::groundTag))
    groundBlockController->HitGround(other, playerIndex, color, layer);
}

void DyeObject::Recover() { NetworkObjectPool::RecoverItem(*this); }

}  // namespace gameplay
