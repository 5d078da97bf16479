/*
 * Mixes voices into one interleaved stereo block. Each voice is resampled in chunks by linear
 * interpolation and added to the output, and the sum is clamped at the end. The chunks and voices
 * share one scratch buffer, so a renderer must not run two renders at once.
 */
#include "platform/audio/AudioMixRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace audio {
namespace {

// Output frames resampled per clip read, which bounds the scratch buffer.
constexpr std::size_t kChunkFrames = 256;

// `count` frames from `first`; a looping clip wraps, otherwise frames past the end are silence.
void Fetch(const AudioClip& clip, std::int64_t first, int count, bool loop, float* out) {
  const std::int64_t frames = clip.Frames();
  if (!loop || frames <= 0) {
    clip.ReadFrames(first, count, out);
    return;
  }
  const int channels = clip.Channels();
  std::int64_t at = first % frames;
  // The remainder keeps the sign of first: with 100 frames, -30 stays -30 and becomes 70 here.
  if (at < 0) at += frames;
  int done = 0;
  while (done < count) {
    // Each run stops at the clip's end. From frame 90 of 100, a request for 20 takes 10, then 10
    // more from frame 0.
    const int run = static_cast<int>(std::min<std::int64_t>(count - done, frames - at));
    clip.ReadFrames(at, run, out + static_cast<std::ptrdiff_t>(done) * channels);
    done += run;
    at = 0;
  }
}

}  // namespace

void AudioMixRenderer::Render(std::span<const MixVoice> voices, int outputRate, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (outputRate <= 0) return;
  for (const MixVoice& voice : voices) AddVoice(voice, outputRate, out);
  // Clamping waits until all voices are in, so a loud sum can still be brought down by a later
  // voice.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void AudioMixRenderer::AddVoice(const MixVoice& voice, int outputRate, std::span<float> out) {
  const AudioClip* clip = voice.clip;
  // Written as a negation so that a NaN pitch is skipped as well.
  if (clip == nullptr || clip->Frames() <= 0 || voice.gain == 0.0f || !(voice.pitch > 0.0)) return;
  const int channels = clip->Channels();
  const double clipFrames = static_cast<double>(clip->Frames());
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz moves 0.91875 each
  // time.
  const double step = voice.pitch * clip->Frequency() / outputRate;
  const double origin = voice.start * clip->Frequency();
  const std::size_t total = out.size() / 2;
  for (std::size_t chunk = 0; chunk < total; chunk += kChunkFrames) {
    const std::size_t frames = std::min(kChunkFrames, total - chunk);
    // Positions are multiplied out from the origin and not summed up, so rounding errors do not
    // grow along the block.
    const double firstPos = origin + step * static_cast<double>(chunk);
    const double lastPos = origin + step * static_cast<double>(chunk + frames - 1);
    // The step is positive, so once a chunk starts past the end, all later ones do too.
    if (!voice.loop && firstPos >= clipFrames) return;
    const auto first = static_cast<std::int64_t>(std::floor(firstPos));
    // The 2 covers the last frame itself and its right neighbour: positions 10.4 to 20.7 need
    // frames 10 to 21, which is 12.
    const int count = static_cast<int>(static_cast<std::int64_t>(std::floor(lastPos)) - first + 2);
    scratch_.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(channels));
    Fetch(*clip, first, count, voice.loop, scratch_.data());
    for (std::size_t k = 0; k < frames; ++k) {
      const double pos = origin + step * static_cast<double>(chunk + k);
      if (!voice.loop && pos >= clipFrames) return;
      const double whole = std::floor(pos);
      const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(whole) - first);
      const auto fraction = static_cast<float>(pos - whole);
      float* target = out.data() + 2 * (chunk + k);
      for (int c = 0; c < 2; ++c) {
        // A mono clip feeds its one channel to both sides.
        const int source = channels == 1 ? 0 : c;
        const float a = scratch_[index * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)];
        const float b = scratch_[(index + 1) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)];
        // With a 0.2, b 0.6 and fraction 0.25 this adds 0.3 times the gain. After a clip's last
        // frame, b is silence, or frame 0 when looping.
        target[c] += (a + (b - a) * fraction) * voice.gain;
      }
    }
  }
}

}  // namespace audio
