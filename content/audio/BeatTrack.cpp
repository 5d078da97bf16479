#include "content/audio/BeatTrack.h"

#include <cmath>
#include <numbers>

namespace content {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A well-mixed 32-bit hash of (seed, frame, salt): the noise source.
std::uint32_t Hash(std::uint32_t seed, std::int64_t frame, std::uint32_t salt) {
  std::uint64_t x = (static_cast<std::uint64_t>(frame) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{seed} << 32) ^ salt;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<std::uint32_t>(x);
}

double Noise(std::uint32_t seed, std::int64_t frame, std::uint32_t salt) {
  return static_cast<double>(Hash(seed, frame, salt)) / 2147483648.0 - 1.0;
}

}  // namespace

BeatTrack::BeatTrack(float bpm, std::uint32_t seed, Voices voices)
    : secondsPerBeat_(60.0 / static_cast<double>(bpm)), seed_(seed), voices_(voices) {
  // A bass root per bar of the progression: notes of A minor around 55-110 Hz, chosen by the seed.
  static const float kRoots[] = {55.0f, 65.41f, 73.42f, 82.41f, 87.31f, 98.0f};
  for (std::uint32_t bar = 0; bar < 4; ++bar) barRoots_[bar] = kRoots[Hash(seed, bar, 0xBA55u) % 6];
}

std::int64_t BeatTrack::BeatFrame(std::int64_t beat) const {
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(beat) * secondsPerBeat_ * kSampleRate - 1e-6));
}

float BeatTrack::Sample(std::int64_t frame) const {
  if (frame < 0) return 0.0f;
  const double t = static_cast<double>(frame) / kSampleRate;
  const auto beat = static_cast<std::int64_t>(std::floor(t / secondsPerBeat_ + 1e-9));
  // Time since the beat's own first frame, so every voice starts exactly on it.
  const double sinceBeat = static_cast<double>(frame - BeatFrame(beat)) / kSampleRate;
  double mix = 0.0;
  if (voices_.kick && sinceBeat >= 0.0) {
    // A sine falling from 150 Hz to 50 Hz; the phase is the integral of the falling frequency.
    const double phase = kTau * (50.0 * sinceBeat + 100.0 * 0.03 * (1.0 - std::exp(-sinceBeat / 0.03)));
    mix += 0.5 * std::sin(phase) * std::exp(-sinceBeat / 0.06);
  }
  if (voices_.snare && sinceBeat >= 0.0 && beat % 2 == 1) {
    const double envelope = std::exp(-sinceBeat / 0.07);
    mix += envelope * (0.14 * Noise(seed_, frame, 0x5A4Eu) + 0.06 * std::sin(kTau * 190.0 * sinceBeat));
  }
  if (voices_.hats) {
    const double eighth = secondsPerBeat_ / 2.0;
    const double sinceEighth = std::fmod(t, eighth);
    // The difference of two noise samples keeps the highs.
    const double bright = 0.5 * (Noise(seed_, frame, 0x4A75u) - Noise(seed_, frame - 1, 0x4A75u));
    mix += 0.07 * bright * std::exp(-sinceEighth / 0.015);
  }
  if (voices_.bass) {
    const double bar = secondsPerBeat_ * 4.0;
    const auto barIndex = static_cast<std::int64_t>(std::floor(t / bar));
    const double sinceBar = t - static_cast<double>(barIndex) * bar;
    const double root = barRoots_[barIndex % 4];
    const double envelope = std::min(1.0, sinceBar / 0.01) * std::exp(-sinceBar / (bar * 0.6));
    mix += 0.14 * envelope * std::sin(kTau * root * sinceBar);
  }
  // A soft limit: never above kPeak, whatever the voices add up to.
  return static_cast<float>(kPeak * std::tanh(mix / kPeak));
}

void BeatTrack::Render(std::int64_t firstFrame, int frames, float* out) const {
  for (int i = 0; i < frames; ++i) out[i] = Sample(firstFrame + i);
}

audio::AudioClip* BeatTrack::CreateClip(const std::string& name, float bpm, double seconds, std::uint32_t seed) {
  const auto frames = static_cast<std::int64_t>(std::llround(seconds * kSampleRate));
  const BeatTrack track(bpm, seed);
  return audio::AudioClip::CreateGenerated(name, 1, kSampleRate, frames,
                                           [track](std::int64_t first, int count, float* out) {
                                             track.Render(first, count, out);
                                           });
}

}  // namespace content
