#include "content/player/PlayerSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "content/load/ContentRefs.h"
#include "platform/engine/asset/AssetRegistry.h"

namespace content {
namespace {

struct Sweep {
  const char* name;
  double seconds;
  double fromHz;
  double toHz;
  float noise;  // share of hashed noise in the mix
};

constexpr Sweep kSweeps[] = {
    {PlayerSounds::kJump, 0.25, 300.0, 900.0, 0.0f},
    {PlayerSounds::kFlyOut, 0.6, 900.0, 150.0, 0.5f},
    {PlayerSounds::kGiant, 0.7, 80.0, 320.0, 0.1f},
    {PlayerSounds::kGiantEnd, 0.4, 320.0, 90.0, 0.0f},
};

float Noise(std::int64_t frame) {
  std::uint64_t x = static_cast<std::uint64_t>(frame) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return static_cast<float>(x >> 40) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

audio::AudioClip* Make(const Sweep& s) {
  const auto frames = static_cast<std::int64_t>(s.seconds * PlayerSounds::kSampleRate);
  return audio::AudioClip::CreateGenerated(s.name, 1, PlayerSounds::kSampleRate, frames,
                                           [s, frames](std::int64_t first, int count, float* out) {
    for (int i = 0; i < count; ++i) {
      const std::int64_t f = first + i;
      if (f < 0 || f >= frames) {
        out[i] = 0.0f;
        continue;
      }
      const double t = static_cast<double>(f) / PlayerSounds::kSampleRate;
      const double k = (s.toHz - s.fromHz) / s.seconds;
      // Phase of a linear sweep: the integral of the frequency.
      const double phase = 2.0 * std::numbers::pi * (s.fromHz * t + 0.5 * k * t * t);
      const double progress = t / s.seconds;
      const auto envelope = static_cast<float>(std::min(1.0, progress * 20.0) * (1.0 - progress));
      const auto tone = static_cast<float>(std::sin(phase));
      out[i] = 0.6f * envelope * ((1.0f - s.noise) * tone + s.noise * Noise(f));
    }
  });
}

}  // namespace

audio::AudioClip* PlayerSounds::Get(const std::string& name) {
  if (auto* found = engine::AssetRegistry::Load<audio::AudioClip>(ContentRefs::ClipKey(name))) return found;
  for (const Sweep& s : kSweeps) {
    if (name != s.name) continue;
    audio::AudioClip* clip = Make(s);
    if (clip != nullptr) ContentRefs::RegisterClip(*clip);
    return clip;
  }
  return nullptr;
}

}  // namespace content
