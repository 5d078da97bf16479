#pragma once
// A sound: interleaved float frames of one or two channels at a frequency. The samples are PCM held in
// memory (shared by copies) or made on demand by a generator, which is called only when an output
// renders; content synthesises its songs that way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset/DataAsset.h"

namespace audio {

class AudioClip : public engine::Cloneable<AudioClip, engine::DataAsset> {
 public:
  // Fills `frames` interleaved frames starting at `firstFrame` into `out`. Must be pure: the same
  // arguments always give the same samples.
  using Generator = std::function<void(std::int64_t firstFrame, int frames, float* out)>;

  static constexpr int kMaxFrequency = 384000;

  // An empty mono clip; use the factories.
  AudioClip() = default;

  // Null, with a logged error, for channels outside 1-2, a frequency outside 1-384000 or a sample
  // count that is not a whole number of frames.
  static AudioClip* CreatePcm(const std::string& name, int channels, int frequency, std::vector<float> samples);
  static AudioClip* CreateGenerated(const std::string& name, int channels, int frequency, std::int64_t frames,
                                    Generator generator);

  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  std::int64_t Frames() const { return frames_; }
  // Seconds: frames / frequency.
  double Length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
  bool IsGenerated() const { return static_cast<bool>(generator_); }

  // Copies `count` frames from `first` into `out` (count x channels floats); frames outside the clip are
  // silence.
  void ReadFrames(std::int64_t first, int count, float* out) const;

 private:
  static bool CheckFormat(const std::string& name, int channels, int frequency);

  int channels_ = 1;
  int frequency_ = 48000;
  std::int64_t frames_ = 0;
  std::shared_ptr<const std::vector<float>> pcm_;
  Generator generator_;
};

}  // namespace audio
