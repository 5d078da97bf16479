#include "content/arena/ArenaSounds.h"

#include <cmath>
#include <numbers>

#include "content/load/ContentRefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/asset/AssetRegistry.h"

namespace content {

audio::AudioClip* ArenaTone(const std::string& name, float fromHz, float toHz, float seconds) {
  if (auto* existing = engine::AssetRegistry::Load<audio::AudioClip>(ContentRefs::ClipKey(name))) return existing;
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::int64_t>(seconds * kRate);
  audio::AudioClip* clip = audio::AudioClip::CreateGenerated(
      name, 1, kRate, frames, [fromHz, toHz, frames](std::int64_t first, int count, float* out) {
        for (int i = 0; i < count; ++i) {
          const double t = static_cast<double>(first + i) / kRate;
          const double u = static_cast<double>(first + i) / static_cast<double>(frames);
          // Phase of a linear sweep: the integral of the frequency.
          const double phase = 2.0 * std::numbers::pi * (fromHz * t + 0.5 * (toHz - fromHz) * t * u);
          out[i] = static_cast<float>(0.6 * std::sin(phase) * (1.0 - u) * (1.0 - u));
        }
      });
  if (clip != nullptr) ContentRefs::RegisterClip(*clip);
  return clip;
}

}  // namespace content
