#include "gameplay/arena/presentation/AmbientController.h"

#include <utility>

#include "framework/Injector.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/player/input/ControlMovement.h"
#include "gameplay/ground/GroundBlockController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {
namespace {

using Property = ShaderProptiesController::ShaderProperty;

constexpr float kNoiseIntensity = 0.014f;

// Through the controller when there is one, so the ids stay in its cache.
int IdOf(ShaderProptiesController* controller, Property property) {
  return controller != nullptr ? controller->GetID(property)
                               : render::ShaderProperty::Id(ShaderProptiesController::NameOf(property));
}

void Play(const engine::Ref<render::ParticleSystem>& system) {
  if (render::ParticleSystem* s = system.Get()) s->Play();
}

void Stop(const engine::Ref<render::ParticleSystem>& system) {
  if (render::ParticleSystem* s = system.Get()) s->Stop();
}

}  // namespace

void AmbientController::InjectMembers(framework::Injector& inject) {
  inject(groundBlockController);
  inject(velmoraSystem);
  inject(shaderProptiesController);
}

void AmbientController::Init() {
  SetGroundNoise(kNoiseIntensity);
  render::ShaderGlobals::SetFloat(IdOf(shaderProptiesController, Property::_GlobalIsDisco), 0.0f);
  render::ShaderGlobals::SetTexture(IdOf(shaderProptiesController, Property::_GlobalWorldSplashTex), WorldSplashTex);
  render::ShaderGlobals::SetFloat(IdOf(shaderProptiesController, Property::_GroundColorIntensityMuiltiplier),
                                  dyeColorLightIntensity_Normal);
  if (ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
  if (render::MeshRenderer* edge = groundEdgeLight.Get()) edge->SetEnabled(false);
}

void AmbientController::OnEnterLobby() { SetGroundNoise(kNoiseIntensity); }

void AmbientController::SetSpeedLine(float alpha) {
  if (ui::CanvasGroup* group = speedLineCanvasGroup.Get()) group->SetAlpha(alpha);
}

void AmbientController::RandomWorldBG() {
  if (worldBGSet.empty()) {
    engine::Log::Error("RandomWorldBG: there is no world background set", this);
    return;
  }
  const int pick = GetNode().OwnerEngine()->GetRandom().Range(0, static_cast<int>(worldBGSet.size()));
  lastWorldBG = pick;
  const WorldBGSet& set = worldBGSet[static_cast<std::size_t>(pick)];
  if (render::MeshRenderer* mesh = worldBGMesh.Get()) mesh->SetMaterial(set.material);
  render::ShaderGlobals::SetColor(IdOf(shaderProptiesController, Property::_GlobalWhiteBlockAmbientColor),
                                  set.ambientColor);
}

float AmbientController::GetDyeColorIntensity() const {
  return isDisco ? dyeColorLightIntensity_Disco : dyeColorLightIntensity_Normal;
}

void AmbientController::SetDiscoEffectRange(float x, float z) {
  for (const engine::Ref<render::ParticleSystem>* system : {&discoLightGround, &discoLightVolume}) {
    if (render::ParticleSystem* s = system->Get()) s->Shape().scale = {x, z, 1.0f};
  }
}

void AmbientController::GoDisco(float prepareTime, std::function<void()> OnSwitch) {
  discoRoutine = StartRoutine(DiscoRoutine(prepareTime, std::move(OnSwitch)));
}

engine::Routine AmbientController::DiscoRoutine(float prepareTime, std::function<void()> OnSwitch) {
  tween::To<float>([] { return ControlMovement::worldTimeScale(); }, [](float v) { ControlMovement::worldTimeScale() = v; }, 0.0f,
                   prepareTime)
      .SetEase(tween::Ease::InSine)
      .BindTo(this);
  ambientTween_.Kill();
  ambientTween_ = tween::To<engine::Color>([this] { return ambientColor; },
                                           [this](engine::Color c) {
                                             ambientColor = c;
                                             PushAmbientColor();
                                           },
                                           discoAmbientColor, prepareTime)
                      .BindTo(this);
  co_await ambientTween_.WaitForCompletion();
  if (OnSwitch) OnSwitch();
  SwitchDiscoLight(true);
  discoRoutine = engine::RoutineHandle();
  ControlMovement::worldTimeScale() = 1.0f;
}

void AmbientController::StopDisco() {
  SwitchDiscoLight(false);
  if (discoRoutine.Running()) {
    discoRoutine.Stop();
    ControlMovement::worldTimeScale() = 1.0f;
  }
  discoRoutine = engine::RoutineHandle();
}

void AmbientController::SwitchDiscoLight(bool goDisco) {
  isDisco = goDisco;
  render::ShaderGlobals::SetTexture(IdOf(shaderProptiesController, Property::_GlobalWorldSplashTex),
                                    goDisco ? WorldSplashDiscoTex : WorldSplashTex);
  render::ShaderGlobals::SetFloat(IdOf(shaderProptiesController, Property::_GroundColorIntensityMuiltiplier),
                                  GetDyeColorIntensity());
  render::ShaderGlobals::SetFloat(IdOf(shaderProptiesController, Property::_GlobalIsDisco), goDisco ? 1.0f : 0.0f);
  SetGroundNoise(goDisco ? 0.0f : kNoiseIntensity);
  if (goDisco) {
    if (render::MeshRenderer* edge = groundEdgeLight.Get()) {
      edge->SetEnabled(true);
      const float x = groundBlockController != nullptr ? static_cast<float>(groundBlockController->lastRangeX()) : 1.0f;
      const float y = groundBlockController != nullptr ? static_cast<float>(groundBlockController->lastRangeY()) : 1.0f;
      edge->GetTransform().SetLocalScale({x, y, 1.0f});
    }
    if (ui::CanvasGroup* group = canvasGroup.Get()) tween::Fade(*group, 1.0f, 0.5).BindTo(group);
    Play(shineSpot);
    Play(discoLightGround);
    Play(discoLightVolume);
    for (const auto& effect : stageDiscoEffect) Play(effect);
    if (!loopTween.Valid()) {
      // A song with no tempo yet runs the cycle at the base beat rather than in zero time.
      const float ratio = velmoraSystem != nullptr && velmoraSystem->CurrentBpmRatio > 0.0f ? velmoraSystem->CurrentBpmRatio
                                                                                             : 1.0f;
      timeSample = 0.0f;
      loopTween = tween::To<float>([this] { return timeSample; },
                                   [this](float v) {
                                     timeSample = v;
                                     if (ui::Image* image = borderLight.Get()) image->SetColor(colorHueGradient.Evaluate(v));
                                     borderLightPixelsPerUnitMultiplier = borderLightCurve.Evaluate(v);
                                   },
                                   1.0f, ratio * 0.5)
                      .From(0.0f)
                      .SetEase(tween::Ease::Linear)
                      .Loops(-1)
                      .KeepOnComplete()
                      .BindTo(this);
    }
    loopTween.Restart();
    return;
  }
  if (render::MeshRenderer* edge = groundEdgeLight.Get()) edge->SetEnabled(false);
  if (ui::CanvasGroup* group = canvasGroup.Get()) {
    tween::Fade(*group, 0.0f, 0.5).BindTo(group).OnComplete([this] {
      if (loopTween.Valid()) loopTween.Rewind();
    });
  }
  Stop(discoLightGround);
  Stop(discoLightVolume);
  for (const auto& effect : stageDiscoEffect) Stop(effect);
  ambientTween_.Kill();
  ambientTween_ = tween::To<engine::Color>([this] { return ambientColor; },
                                           [this](engine::Color c) {
                                             ambientColor = c;
                                             PushAmbientColor();
                                           },
                                           engine::Color::White(), 1.0)
                      .BindTo(this);
}

void AmbientController::SetGroundNoise(float value) {
  if (render::Material* material = groundMaterial.get()) {
    material->SetFloat(IdOf(shaderProptiesController, Property::_NoiseIntensity), value);
  }
}

void AmbientController::PushAmbientColor() {
  render::ShaderGlobals::SetColor(IdOf(shaderProptiesController, Property::_GlobalAmbientColor), ambientColor);
}

}  // namespace gameplay
