/*
 * Builds sound clips and reads frames from them. Both factories check the format before they
 * create the asset, then fill in either a sample store or a generator. ReadFrames hides that
 * difference: it lays down silence and then overlays the part of the request that lies inside the
 * clip.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/core/Log.h"

namespace audio {

bool AudioClip::CheckFormat(const std::string& name, int channels, int frequency) {
  if (channels < 1 || channels > 2) {
    engine::Log::Error("AudioClip '" + name + "': " + std::to_string(channels) + " channels (1 or 2 are supported)");
    return false;
  }
  if (frequency < 1 || frequency > kMaxFrequency) {
    engine::Log::Error("AudioClip '" + name + "': frequency " + std::to_string(frequency) + " Hz is out of range");
    return false;
  }
  return true;
}

AudioClip* AudioClip::CreatePcm(const std::string& name, int channels, int frequency, std::vector<float> samples) {
  // This has to come first, because a channel count of 0 would make the remainder below divide by
  // zero.
  if (!CheckFormat(name, channels, frequency)) return nullptr;
  // Five samples in two channels would leave half a frame, so they are refused.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    engine::Log::Error("AudioClip '" + name + "': the samples are not a whole number of frames");
    return nullptr;
  }
  AudioClip* clip = engine::DataAsset::Create<AudioClip>();
  clip->SetName(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // Taken before the move below empties the vector: 96000 samples in two channels are 48000
  // frames.
  clip->frames_ = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  clip->pcm_ = std::make_shared<const std::vector<float>>(std::move(samples));
  return clip;
}

AudioClip* AudioClip::CreateGenerated(const std::string& name, int channels, int frequency, std::int64_t frames,
                                      Generator generator) {
  if (!CheckFormat(name, channels, frequency)) return nullptr;
  // A length of 0 is accepted; only a negative length or an empty generator is refused.
  if (frames < 0 || !generator) {
    engine::Log::Error("AudioClip '" + name + "': a generated clip needs a generator and a length");
    return nullptr;
  }
  AudioClip* clip = engine::DataAsset::Create<AudioClip>();
  clip->SetName(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = frames;
  clip->generator_ = std::move(generator);
  return clip;
}

void AudioClip::ReadFrames(std::int64_t first, int count, float* out) const {
  if (count <= 0) return;
  const std::size_t total = static_cast<std::size_t>(count) * static_cast<std::size_t>(channels_);
  // Silence goes in first, so the early return and the edges outside the clip need no handling of
  // their own.
  std::fill(out, out + total, 0.0f);
  const std::int64_t begin = std::max<std::int64_t>(first, 0);
  const std::int64_t end = std::min<std::int64_t>(first + count, frames_);
  if (begin >= end) return;
  // Skips the silent frames before the clip starts. With first -2, count 5 and 100 frames, begin
  // is 0 and end is 3, so three frames land after two silent ones.
  float* target = out + (begin - first) * channels_;
  const int inside = static_cast<int>(end - begin);
  if (generator_) {
    // The generator gets only frames inside the clip, so it needs no range checks.
    generator_(begin, inside, target);
  } else if (pcm_) {
    std::memcpy(target, pcm_->data() + begin * channels_,
                static_cast<std::size_t>(inside) * static_cast<std::size_t>(channels_) * sizeof(float));
  }
}

}  // namespace audio
