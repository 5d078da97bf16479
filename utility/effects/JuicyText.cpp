/*
 * Animates a label's text by scale and opacity, and counts numbers through the same animation. The
 * text and replay calls all end in StartPop, which stops the earlier pop and hands PopRoutine two
 * closures: one for the starting look, one for each later step through ApplyView. CountRoutine
 * sends each new number through SetTextAnimation, so a count keeps replacing the running pop. Both
 * routines hold a Ref to the component and test it again after each wait, since it may be
 * destroyed in between.
 */
#include "utility/effects/JuicyText.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphic/Shadow.h"
#include "platform/ui/text/Label.h"
#include "utility/ease/EaseUtility.h"
#include "utility/singleton/RoutineManager.h"

namespace utility {
namespace {

float FrameTime() { return static_cast<float>(engine::Time::DeltaTime()); }

engine::Routine PopRoutine(engine::Ref<JuicyText> self, std::function<void()> first, std::function<void(float)> view,
                           float duration) {
  if (self.Get() == nullptr) co_return;
  first();
  float elapsed = 0.0f;
  // With a duration of 0.5 and frames of 0.2, the view gets 0.4, 0.8 and 1.2, then exactly 1 from
  // the call after the loop. A duration of 0 or less skips the loop, and with it the division.
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    if (self.Get() == nullptr) co_return;
    elapsed += FrameTime();
    view(elapsed / duration);
  }
  view(1.0f);
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine CountRoutine(engine::Ref<JuicyText> self, int target, float duration, std::string front, std::string end,
                             float delay, EaseStyle ease) {
  if (delay != 0.0f) {
    co_await engine::WaitSeconds{delay};
    if (self.Get() == nullptr) co_return;
  }
  JuicyText* text = self.Get();
  if (text == nullptr) co_return;
  const engine::Node& node = text->GetNode();
  const ui::Label* label = node.GetComponent<ui::Label>();
  // Read after the delay, so the count starts from what the label shows at that moment. The whole
  // text is parsed: a label showing "x5" starts from 0.
  const int start = JuicyText::ReadWholeNumber(label != nullptr ? label->Text() : std::string());
  if (!(duration > 0.0f)) {
    text->SetTextAnimation(front + std::to_string(target) + end);
    co_return;
  }
  const float speed = 1.0f / duration;
  float progress = 0.0f;
  int shown = start;
  while (true) {
    progress += speed * FrameTime();
    // Eased at most to 1, so a count never passes its target.
    const float eased = EaseUtility::EasedLerp(static_cast<float>(start), static_cast<float>(target),
                                               engine::Mathf::Min(progress, 1.0f), ease);
    // Rounds down, so counting from 0 to 3 an eased 1.7 shows 1. Only a changed number starts a
    // pop, and a long frame can skip numbers.
    const int n = static_cast<int>(std::floor(eased));
    if (n != shown) {
      shown = n;
      self->SetTextAnimation(front + std::to_string(n) + end);
    }
    if (progress > 1.0f) break;
    co_await engine::NextFrame{};
    if (self.Get() == nullptr) co_return;
  }
  co_await engine::NextFrame{};
  if (self.Get() == nullptr) co_return;
  // Writes the target from the int itself, as the float steps above cannot hold every large int
  // exactly. It also gives a count whose start equals its target its one pop.
  self->SetTextAnimation(front + std::to_string(target) + end);
}

}  // namespace

// Leaves out the cached label, the shadow with its colour, and the routine handles, so a copy
// looks up its own components and cannot stop the source's routines.
JuicyText::JuicyText(const JuicyText& other)
    : engine::Cloneable<JuicyText, engine::Behaviour>(other),
      scaleTarget(other.scaleTarget),
      startScale(other.startScale),
      animationDuration(other.animationDuration),
      animationEaseType(other.animationEaseType),
      particleToPlay(other.particleToPlay),
      sfxToPlay(other.sfxToPlay),
      isChangeOpacity(other.isChangeOpacity),
      numberEaseType(other.numberEaseType) {}

void JuicyText::OnCreate() {
  shadow_ = GetComponent<ui::Shadow>();
  // Every pop step rebuilds the shadow's colour from this stored one, so a colour set on the
  // shadow later lasts only until the next step.
  if (ui::Shadow* s = shadow_.Get()) initShadowColor_ = s->EffectColor();
}

ui::Label* JuicyText::TextComponent() {
  if (textComponent_.Get() == nullptr) textComponent_ = GetComponent<ui::Label>();
  return textComponent_.Get();
}

engine::Transform* JuicyText::ScaleTargetTransform() {
  if (scaleTarget == ScaleTarget::Parent && GetTransform().Parent() != nullptr) return GetTransform().Parent();
  return &GetTransform();
}

int JuicyText::ReadWholeNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < n && blank(text[i])) ++i;
  while (n > i && blank(text[n - 1])) --n;
  if (i == n) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == n) return 0;
  long long value = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    // Stops before the long long can overflow. The limit is one above INT_MAX so that
    // "-2147483648" gets through; the same digits without the minus are turned down after the
    // loop.
    if (value > static_cast<long long>(INT_MAX) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return 0;
  return static_cast<int>(value);
}

void JuicyText::SetTextInstant(const std::string& text) {
  if (ui::Label* label = TextComponent()) label->SetText(text);
}

void JuicyText::SetTextColor(engine::Color color) {
  if (ui::Label* label = TextComponent()) label->SetColor(color);
}

void JuicyText::ApplyView(float p, engine::Vec3 start, EaseStyle ease) {
  const float e = EaseUtility::EasedLerp(0.0f, 1.0f, p, ease);
  if (engine::Transform* t = ScaleTargetTransform()) {
    // The scale runs from start to 1 on each axis, whatever it was before the pop: with start 2
    // and e 0.25 it is 1.75.
    t->SetLocalScale({start.x + e * (1.0f - start.x), start.y + e * (1.0f - start.y), start.z + e * (1.0f - start.z)});
  }
  if (ui::Label* label = TextComponent()) {
    // The label's current colour is read at each step and only its alpha replaced, so SetTextColor
    // during a pop keeps its red, green and blue.
    engine::Color c = label->Color();
    c.a = isChangeOpacity ? e : 1.0f;
    label->SetColor(c);
  }
  if (ui::Shadow* s = shadow_.Get()) {
    engine::Color c = initShadowColor_;
    // The shadow fades by plain progress instead of the eased value, clamped because p can exceed
    // 1 on the last frame, and ends at its stored alpha.
    c.a = isChangeOpacity ? engine::Mathf::Lerp(0.0f, initShadowColor_.a, engine::Mathf::Clamp01(p)) : initShadowColor_.a;
    s->SetEffectColor(c);
  }
}

engine::RoutineHandle JuicyText::StartPop(const std::string& text, engine::Vec3 start, float duration, EaseStyle ease) {
  // Stopped first so that two pops never write the same scale and alpha. Without a RoutineManager
  // the particles still play, but the text stays as it was.
  currentTextRoutine_.Stop();
  if (render::ParticleSystem* particles = particleToPlay.Get()) particles->Play();
  RoutineManager* host = RoutineManager::Instance();
  if (host == nullptr) return {};
  engine::Ref<JuicyText> self(this);
  auto first = [self, text, start] {
    JuicyText* t = self.Get();
    if (t == nullptr) return;
    if (ui::Label* label = t->TextComponent()) {
      label->SetText(text);
      engine::Color c = label->Color();
      // Alpha starts at 0 whatever isChangeOpacity says; the first ApplyView call then sets it.
      c.a = 0.0f;
      label->SetColor(c);
    }
    if (engine::Transform* target = t->ScaleTargetTransform()) target->SetLocalScale(start);
  };
  auto view = [self, start, ease](float p) {
    if (JuicyText* t = self.Get()) t->ApplyView(p, start, ease);
  };
  currentTextRoutine_ = host->StartRoutine(PopRoutine(self, std::move(first), std::move(view), duration), this);
  return currentTextRoutine_;
}

engine::RoutineHandle JuicyText::SetTextAnimation(const std::string& text, engine::Vec3 start, float duration, EaseStyle ease,
                                                  bool /*playParticle*/) {
  return StartPop(text, start, duration, ease);
}

engine::RoutineHandle JuicyText::SetTextAnimation(const std::string& text, bool playParticle) {
  return SetTextAnimation(text, startScale, animationDuration, animationEaseType, playParticle);
}

engine::RoutineHandle JuicyText::PlayAnimation(engine::Vec3 start, float duration, EaseStyle ease, bool /*playParticle*/) {
  ui::Label* label = TextComponent();
  return StartPop(label != nullptr ? label->Text() : std::string(), start, duration, ease);
}

engine::RoutineHandle JuicyText::SetNumberAnimation(int target, float duration, const std::string& front,
                                                    const std::string& end, float delay) {
  // Stops only the count; a pop already running goes on until the next number replaces it. The
  // ease is passed in here, so changing numberEaseType affects the next count.
  currentNumberRoutine_.Stop();
  RoutineManager* host = RoutineManager::Instance();
  if (host == nullptr) return {};
  currentNumberRoutine_ =
      host->StartRoutine(CountRoutine(engine::Ref<JuicyText>(this), target, duration, front, end, delay, numberEaseType), this);
  return currentNumberRoutine_;
}

}  // namespace utility
