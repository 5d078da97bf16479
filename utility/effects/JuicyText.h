#pragma once
// A label that pops new text in (scaling from startScale and fading in) and counts a number to a target,
// popping each whole number it passes. Both run on RoutineManager in the engine's scaled time; a new pop
// stops the running one, a new count the running count. Once the component is destroyed its routines
// end quietly; while it is only inactive they run on.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/render/scene/ParticleSystem.h"
#include "utility/ease/EaseStyle.h"

namespace engine {
class Transform;
}

namespace ui {
class Label;
class Shadow;
}  // namespace ui

namespace utility {

class JuicyText : public engine::Cloneable<JuicyText, engine::Behaviour> {
 public:
  enum class ScaleTarget { Self = 0, Parent = 1 };

  JuicyText() = default;
  JuicyText(const JuicyText& other);

  ScaleTarget scaleTarget = ScaleTarget::Self;
  engine::Vec3 startScale{2.0f, 2.0f, 2.0f};
  float animationDuration = 0.5f;
  EaseStyle animationEaseType = EaseStyle::CubicEaseOut;
  engine::Ref<render::ParticleSystem> particleToPlay;
  engine::Ref<audio::AudioClip> sfxToPlay;  // kept; no code plays it
  bool isChangeOpacity = true;
  EaseStyle numberEaseType = EaseStyle::CubicEaseInOut;

  void SetTextInstant(const std::string& text);
  void ClearTextInstant() { SetTextInstant(std::string()); }
  void SetTextColor(engine::Color color);
  // The play-particle flag has no effect: particleToPlay plays at every pop when it is set.
  engine::RoutineHandle SetTextAnimation(const std::string& text, engine::Vec3 start, float duration, EaseStyle ease,
                                         bool playParticle);
  engine::RoutineHandle SetTextAnimation(const std::string& text, bool playParticle = false);
  engine::RoutineHandle PlayAnimation(engine::Vec3 start, float duration, EaseStyle ease, bool playParticle);
  // Counts from the number shown (0 when the text is not a whole number) to `target`.
  engine::RoutineHandle SetNumberAnimation(int target, float duration, const std::string& front = {},
                                           const std::string& end = {}, float delay = 0.0f);

  // An optional sign and digits with blanks around them, in int range; anything else reads as 0.
  static int ReadWholeNumber(const std::string& text);

  const engine::RoutineHandle& CurrentTextRoutine() const { return currentTextRoutine_; }
  const engine::RoutineHandle& CurrentNumberRoutine() const { return currentNumberRoutine_; }

 protected:
  void OnCreate() override;

 private:
  ui::Label* TextComponent();
  engine::Transform* ScaleTargetTransform();
  // The view of a pop at progress p.
  void ApplyView(float p, engine::Vec3 start, EaseStyle ease);
  engine::RoutineHandle StartPop(const std::string& text, engine::Vec3 start, float duration, EaseStyle ease);

  engine::Ref<ui::Label> textComponent_;
  engine::Ref<ui::Shadow> shadow_;
  engine::Color initShadowColor_{};
  engine::RoutineHandle currentTextRoutine_;
  engine::RoutineHandle currentNumberRoutine_;
};

}  // namespace utility
