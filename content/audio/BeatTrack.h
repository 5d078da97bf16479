#pragma once
// A synthesised drum-and-bass loop at a song's bpm: a kick on every beat, a snare on beats 2 and 4, hats
// on the eighths and one bass note per bar from a seeded 4-bar progression. It is a pure function of
// (bpm, seed, frame): its noise is a hash of (seed, frame), never a shared generator, so any position
// renders alike. Mono, 44.1 kHz, peak at most 0.9.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace content {

class BeatTrack {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kPeak = 0.9f;
  static constexpr float kMaxSeconds = 3600.0f;
  static constexpr float kMaxBpm = 400.0f;

  // Which parts play; tests listen to one at a time.
  struct Voices {
    bool kick;
    bool snare;
    bool hats;
    bool bass;
  };
  static constexpr Voices kAllVoices{true, true, true, true};

  BeatTrack(float bpm, std::uint32_t seed) : BeatTrack(bpm, seed, kAllVoices) {}
  BeatTrack(float bpm, std::uint32_t seed, Voices voices);

  float Sample(std::int64_t frame) const;
  void Render(std::int64_t firstFrame, int frames, float* out) const;
  // The frame of beat k: the first frame at or after k * 60 / bpm seconds.
  std::int64_t BeatFrame(std::int64_t beat) const;

  // A generated clip of `seconds` (rounded to whole frames), owned by the current engine.
  static audio::AudioClip* CreateClip(const std::string& name, float bpm, double seconds, std::uint32_t seed);

 private:
  double secondsPerBeat_;
  std::uint32_t seed_;
  Voices voices_;
  float barRoots_[4];
};

}  // namespace content
