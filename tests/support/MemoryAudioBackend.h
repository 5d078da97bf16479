#pragma once
// A test back end that mixes like the device one (48 kHz stereo, the same frame split) but keeps every
// block in memory, and records the source events like the null one.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/AudioBlockClock.h"
#include "platform/audio/AudioMixRenderer.h"
#include "platform/audio/NullAudioBackend.h"

namespace testsupport {

class MemoryAudioBackend : public audio::NullAudioBackend {
 public:
  static constexpr int kRate = 48000;

  const char* Name() const override { return "memory"; }
  void Render(double unscaledDeltaTime, std::span<const audio::MixVoice> voices) override {
    const std::size_t frames = clock_.FramesFor(unscaledDeltaTime);
    block_.resize(frames * 2);
    renderer_.Render(voices, kRate, block_);
    output_.insert(output_.end(), block_.begin(), block_.end());
    blockFrames_.push_back(frames);
  }

  // Interleaved stereo, every block in order.
  const std::vector<float>& Output() const { return output_; }
  const std::vector<std::size_t>& BlockFrames() const { return blockFrames_; }
  void ClearOutput() {
    output_.clear();
    blockFrames_.clear();
  }

 private:
  audio::AudioBlockClock clock_{kRate};
  audio::AudioMixRenderer renderer_;
  std::vector<float> block_;
  std::vector<float> output_;
  std::vector<std::size_t> blockFrames_;
};

}  // namespace testsupport
