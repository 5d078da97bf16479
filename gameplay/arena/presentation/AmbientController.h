#pragma once
// The arena's ambient state: the world background picked per match, the disco lighting (ground colour
// multiplier, splash texture, border light, overlay, edge light and particles), and the speed lines.
#include <functional>
#include <memory>
#include <vector>

#include "framework/ComponentLifeCycle.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/render/scene/Gradient.h"
#include "platform/tween/Tween.h"

namespace render {
class Material;
class MeshRenderer;
class ParticleSystem;
class TextureBase;
}  // namespace render

namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui

namespace systems {
class BackgroundMusicSystem;
}

namespace gameplay {

class GroundBlockController;
class ShaderProptiesController;

class AmbientController : public engine::Cloneable<AmbientController, framework::ComponentLifeCycle> {
 public:
  struct WorldBGSet {
    engine::Color ambientColor = engine::Color::White();
    std::shared_ptr<render::Material> material;
  };

  // Injected
  GroundBlockController* groundBlockController = nullptr;
  systems::BackgroundMusicSystem* velmoraSystem = nullptr;
  ShaderProptiesController* shaderProptiesController = nullptr;

  // Editor data
  std::shared_ptr<render::Material> groundMaterial;
  engine::Ref<render::MeshRenderer> worldBGMesh;
  std::vector<WorldBGSet> worldBGSet;
  engine::Color discoAmbientColor{0.72f, 0.72f, 0.72f, 1.0f};
  float dyeColorLightIntensity_Disco = 2.5f;
  float dyeColorLightIntensity_Normal = 1.5f;
  engine::Ref<render::ParticleSystem> discoLightGround, discoLightVolume, shineSpot;
  std::vector<engine::Ref<render::ParticleSystem>> stageDiscoEffect;
  render::Gradient colorHueGradient;
  engine::AnimationCurve borderLightCurve;
  engine::Ref<ui::Image> borderLight;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  engine::Ref<render::MeshRenderer> groundEdgeLight;
  engine::Ref<ui::CanvasGroup> speedLineCanvasGroup;
  std::shared_ptr<render::TextureBase> WorldSplashTex, WorldSplashDiscoTex;

  // State
  engine::Color ambientColor = engine::Color::White();
  bool isDisco = false;
  float timeSample = 0.0f;
  // The border light's pixels-per-unit multiplier over the beat cycle (the image toolkit draws no
  // multiplier; the value is kept for the look that reads it).
  float borderLightPixelsPerUnitMultiplier = 1.0f;
  tween::Tween loopTween;
  engine::RoutineHandle discoRoutine;

  void InjectMembers(framework::Injector& inject) override;
  void Init() override;
  void OnEnterLobby() override;

  void SetSpeedLine(float alpha);
  void RandomWorldBG();
  float GetDyeColorIntensity() const;
  void SetDiscoEffectRange(float x, float z);
  void GoDisco(float prepareTime, std::function<void()> OnSwitch);
  void StopDisco();
  void SwitchDiscoLight(bool goDisco);

  // The index RandomWorldBG picked last; -1 before the first pick.
  int lastWorldBG = -1;

 private:
  engine::Routine DiscoRoutine(float prepareTime, std::function<void()> OnSwitch);
  void SetGroundNoise(float value);
  void PushAmbientColor();
  tween::Tween ambientTween_;
};

}  // namespace gameplay
