#include "gameplay/player/PlayerKnockOut.h"

#include <cmath>

#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/links/IArenaEffectsLink.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/look/EffectSleep.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/sync/PositionSync.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/text/Label.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/enums/TextEffect.h"
#include "systems/texteffect/TextEffectSystem.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {

void PlayerKnockOut::FollowCamera(engine::Node& effect, float turn) {
  render::Camera* camera = render::Camera::Main();
  if (camera == nullptr) return;
  engine::Transform& t = effect.GetTransform();
  t.SetParent(&camera->GetTransform());
  // Low on the screen, the effect turns away from the screen's middle.
  const engine::Vec3 local = t.LocalPosition();
  if (local.y >= 11.5f) return;
  const float yaw = t.EulerAngles().y;
  t.SetRotation(engine::Quat::Euler(0.0f, local.x > 0.0f ? yaw + turn : yaw - turn, 0.0f));
}

void PlayerKnockOut::StartFly() {
  PlayerController& p = Player();
  if (p.IsFloating.Get() || p.flyRoutine.Running()) return;
  p.flyRoutine = p.StartRoutine(FlyRoutine(), &p);
}

engine::Vec3 PlayerKnockOut::RevertPosition() const {
  const PlayerController& p = Player();
  const float dy = p.IsLocalPlayer() && !p.isAI ? -10.0f : 20.0f;
  return {p.initPosition.x, p.initPosition.y + dy, p.initPosition.z};
}

void PlayerKnockOut::PlaceAt(engine::Vec3 position) { Player().steps_.PlaceAt(position); }

void PlayerKnockOut::ShowCount(ui::Label& label, int number) {
  label.SetText(std::to_string(number));
  engine::Color c = label.Color();
  c.a = 1.0f;
  label.SetColor(c);
  label.SetFontSize(480.0f);
  tween::FontSize(label, 320.0f, 0.9);
}

void PlayerKnockOut::RevertToPlayGround() {
  PlayerController& p = Player();
  if (!p.IsOwnedHere()) return;
  p.StartRoutine(RevertToPlayGround(2.0f), &p);
}

engine::Routine PlayerKnockOut::RevertToPlayGround(float delayTime) {
  PlayerController& p = Player();
  const bool owner = p.IsOwnedHere();
  const bool local = p.IsLocalPlayer() && !p.isAI;
  p.IsReverting = true;
  if (owner) p.CmdSetKinematic(true);
  PlaceAt(RevertPosition());
  if (local) {
    co_await p.pageLink->ShowOverlay("DiedCountDown");
    engine::Ref<ui::Label> text(p.pageLink->FindElementText("DiedCountDown", "CountDownText"));
    int shown = 0;
    while (delayTime > 0.0f) {
      // The seconds left rounded up: 2 s shows 2, then 1.
      const int number = static_cast<int>(std::ceil(delayTime));
      if (number != shown) {
        shown = number;
        p.countDownShown.push_back(number);
        if (ui::Label* label = text.Get()) ShowCount(*label, number);
      }
      co_await engine::NextFrame{};
      delayTime -= utility::GlobalTimer::deltaTime();
    }
    p.StartRoutine(p.pageLink->LeaveOverlay("DiedCountDown"), &p);
  } else {
    co_await engine::WaitSeconds{delayTime - 0.5};
  }
  p.IsReverting = false;
  if (owner) {
    p.CmdSetKinematic(false);
    p.CmdBubbleEffect(false);
  }
}

engine::Routine PlayerKnockOut::FlyRoutine() {
  PlayerController& p = Player();
  engine::Engine& engine = engine::CurrentEngine();
  engine::Random& random = engine.GetRandom();
  const bool owner = p.IsOwnedHere();
  const bool local = p.IsLocalPlayer() && !p.isAI;
  physics::RigidBody* body = p.Body();
  if (body != nullptr) body->SetVelocity({});
  if (local) {
    MainGamePlayData::ShakeCamera(6.0f, 0.6f, 0.1f);
    if (p.runtimePlayerSystem != nullptr) p.runtimePlayerSystem->SetPlayerFocus(-1, true);
  }
  p.SwitchParticle(false);
  p.PlaySfx(p.flyOutSound.Get());
  // Drawn whether or not the splash text exists, so that outcomes never hang on effect templates.
  const float splashX = random.Range(-5.0f, 5.0f);
  // Content without text effects (the tests' arenas) plays none.
  if (p.textEffectSystem != nullptr && !p.textEffectSystem->textEffect.empty()) {
    p.textEffectSystem->PlayTextEffect(systems::TextEffect::Splash,
                                       p.GetTransform().Position() + engine::Vec3(splashX, 4.0f, 0.0f));
  }
  if (body != nullptr) {
    engine::Vec3 v = body->Velocity();
    v.y = p.flyYStrengh;
    body->SetVelocity(v);
  }
  // A colourless player (a spectator on a stamper) has no trail of its own.
  engine::Ref<render::ParticleSystem> trail;
  if (ColorObjectPicker* picker = p.flyEffectColorPicker.Get();
      picker != nullptr && systems::CharacterSkinData::IsTeamColour(p.skin_color.Get())) {
    EffectSleep::Wake(picker->GetNode());
    trail = engine::Ref<render::ParticleSystem>(picker->GetColorParticle(p.skin_color.Get()));
  }
  co_await engine::WaitPhysicsStep{};
  p.IsFlying = true;
  const double launched = engine.time;
  while (p.IsPlayerVisable() && engine.time - launched < kLongestFlight) co_await engine::NextFrame{};
  engine::Node* died =
      p.arenaEffects->PlayEffect(systems::ParticleType::PlayerDied, p.GetTransform().Position(), p.skin_color.Get());
  const int turn = random.Range(30, 60);
  if (died != nullptr) FollowCamera(*died, static_cast<float>(turn));
  MainGamePlayData::ShakeCamera(2.0f, 0.4f, 0.1f);
  const engine::Vec3 park(static_cast<float>(random.Range(900, 1000)), static_cast<float>(random.Range(900, 1000)),
                          static_cast<float>(random.Range(900, 1000)));
  // Stopped there: a guest's copy stays dynamic until the host's kinematic flag comes back, and would
  // fly on out of the park box meanwhile.
  if (physics::RigidBody* parkedBody = p.Body()) parkedBody->SetVelocity({});
  PlaceAt(park);
  if (owner) p.CmdSetKinematic(true);
  co_await engine::WaitSeconds{0.5};
  if (render::ParticleSystem* t = trail.Get()) t->Stop();
  if (local) {
    co_await p.pageLink->ShowOverlay("SoildBG");
    co_await engine::NextFrame{};
    PlaceAt(RevertPosition());
    if (p.runtimePlayerSystem != nullptr) p.runtimePlayerSystem->SetFocusToLocalPlayer();
    co_await engine::NextFrame{};
    co_await p.pageLink->LeaveOverlay("SoildBG");
  }
  if (owner) p.CmdBubbleEffect(true);
  co_await RevertToPlayGround(2.0f);
}

}  // namespace gameplay
