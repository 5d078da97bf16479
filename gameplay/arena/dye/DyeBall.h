#pragma once
// The pushable dye ball: dynamic and authoritative on the host (PositionSync), kinematic on guests. A
// player who pushes it gives it their colour (a colourless player leaves it as it is) and a kick; every
// peer plays the push animation, and the local seat hears it. A revert zone puts it back on a cell.
#include "gameplay/arena/dye/DyeObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "systems/data/AssetRefs.h"

namespace indicator {
class IndicatorTarget;
}

namespace render {
class MeshRenderer;
class SpriteRenderer;
}  // namespace render

namespace gameplay {

class PlayerController;
class RuntimePlayerSystem;
class ShaderProptiesController;

class DyeBall : public engine::Cloneable<DyeBall, DyeObject> {
 public:
  static constexpr float kPushX = 1.75f, kPushY = 1.5f, kPushZ = 1.75f;

  DyeBall() { diedTimes = 0.0f; }
  DyeBall(const DyeBall& other)
      : Cloneable(other),
        hitSfx(other.hitSfx),
        meshRenderer(other.meshRenderer),
        iconRenderer(other.iconRenderer),
        indicatorIcon(other.indicatorIcon) {}

  // Injected
  ShaderProptiesController* shaderProptiesController = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;

  // Editor data
  systems::AudioClipRef hitSfx;
  engine::Ref<render::MeshRenderer> meshRenderer;
  engine::Ref<render::SpriteRenderer> iconRenderer;
  engine::Ref<indicator::IndicatorTarget> indicatorIcon;

  engine::Ref<PlayerController> player;  // the last one to push it
  // The colour it shows: the host's Setup or the host's view on a guest.
  systems::ColorType viewColor = systems::ColorType::NoColor;
  int PushAnimations() const { return pushes_; }

  void InjectMembers(framework::Injector& inject) override;
  void OnContactBegin(const physics::Contact& contact) override;
  void OnTriggerBegin(physics::Collider& other) override;

 protected:
  void OnEnable() override;
  void TakeView(const DyeView& view) override;
  void ShowView() override;
  // After a push by a "Player": the shrink of the scaled ball.
  virtual void AfterPush() {}

 private:
  void PlayPushAnimation();
  float DyeColorIntensity() const;

  tween::Tween pushTween_;
  tween::Tweener<float> colorLightTween_;
  int pushes_ = 0;
};

}  // namespace gameplay
