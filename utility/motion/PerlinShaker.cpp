/*
 * Displaces a transform each frame by an offset read from three separate walks through Perlin
 * noise, one for each axis. A shake remembers its own last offset and takes it off before adding
 * the next, so movement by others survives and overlapping shakes add up. ShakePosition runs the
 * routine on the engine's shared shaker, while Shaking hands it to the caller to run.
 */
#include "utility/motion/PerlinShaker.h"

#include <cmath>
#include <numbers>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/PerlinNoise.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Transform.h"
#include "utility/ease/EaseUtility.h"

namespace utility {
namespace {

const engine::EngineLocal<engine::Ref<PerlinShaker>> shakers;

engine::Routine Shake(engine::Ref<engine::Transform> target, engine::Vec3 magnitude, float duration, float motion,
                      bool isSexy, bool isIgnoreTimeScale, EaseStyle easeStyle) {
  engine::Random& random = engine::CurrentEngine().GetRandom();
  const float lifeTime = duration;
  float age = duration;
  engine::Vec3 offset{};
  engine::Vec2 seeds[3];
  engine::Vec2 motions[3];
  // Each axis starts at its own place in the noise, with coordinates from -10 to 10, so the axes
  // do not move in step.
  for (engine::Vec2& seed : seeds) {
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    seed = engine::Vec2(a, b) * 10.0f;
  }
  for (engine::Vec2& m : motions) {
    // A random direction of length motion, which makes motion the distance walked through the
    // noise per second.
    const double theta = random.Value() * 2.0 * std::numbers::pi;
    m = engine::Vec2(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))) * motion;
  }
  const float magnitudes[3] = {magnitude.x, magnitude.y, magnitude.z};
  for (;;) {
    engine::Transform* t = target.Get();
    if (t == nullptr || age <= 0.0f) {
      // Takes off the last offset; leaving it on would shift the transform for good.
      if (t != nullptr) t->SetPosition(t->Position() - offset);
      co_return;
    }
    // The old offset must go before the new one is added, or the offsets would pile up frame by
    // frame. It is zero on the first pass.
    t->SetPosition(t->Position() - offset);
    const auto dt =
        static_cast<float>(isIgnoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
    age -= dt;
    const float share = lifeTime > 0.0f ? age / lifeTime : 0.0f;
    // The fade multiplies the share of time left by its eased value: if the ease gives 0.5 at half
    // time, the strength there is 0.25.
    const float k = share * EaseUtility::EasedLerp(0.0f, 1.0f, share, easeStyle);
    float axis[3];
    for (int i = 0; i < 3; ++i) {
      // With isSexy the walk through the noise slows down as the shake fades; otherwise its speed
      // stays the same.
      seeds[i] += motions[i] * (dt * (isSexy ? k : 1.0f));
      const float n = engine::PerlinNoise(seeds[i].x, seeds[i].y);
      // Centres the noise so the push goes both ways: noise 0.75 with k 0.5 and magnitude 4 gives
      // 0.5 * 0.25 * 2 * 4 = 1.
      axis[i] = k * (n - 0.5f) * 2.0f * magnitudes[i];
    }
    offset = engine::Vec3(axis[0], axis[1], axis[2]);
    t->SetPosition(t->Position() + offset);
    co_await engine::NextFrame{};
  }
}

}  // namespace

PerlinShaker* PerlinShaker::Instance() {
  engine::Ref<PerlinShaker>& slot = shakers.Get();
  if (!slot) {
    engine::Node* node = engine::Node::Create("PerlinShaker");
    // Keeps the shaker's node when scenes change, so the next call can find it in the slot.
    engine::KeepAcrossSceneLoads(node);
    slot = node->AddComponent<PerlinShaker>();
  }
  return slot.Get();
}

engine::RoutineHandle PerlinShaker::ShakePosition(engine::Transform& transform, engine::Vec3 magnetude, float duration,
                                                  float motion, bool isSexy, bool isIgnoreTimeScale,
                                                  EaseStyle /*easeStyle*/) {
  return Instance()->StartRoutine(
      Shaking(transform, magnetude, duration, motion, isSexy, isIgnoreTimeScale, EaseStyle::QuadEaseOut));
}

engine::Routine PerlinShaker::Shaking(engine::Transform& transform, engine::Vec3 magnetude, float duration,
                                      float motion, bool isSexy, bool isIgnoreTimeScale, EaseStyle easeStyle) {
  // The reference is wrapped before the routine starts, so the routine looks the transform up
  // again each frame and ends when it gets null.
  return Shake(engine::Ref<engine::Transform>(&transform), magnetude, duration, motion, isSexy, isIgnoreTimeScale,
               easeStyle);
}

}  // namespace utility
