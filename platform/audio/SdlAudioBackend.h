#pragma once
// The SDL2 output: a queue-mode device (48 kHz, stereo, float). Each frame it renders on the main
// thread the device frames that frame's unscaled time covers, carrying the fraction, and queues them.
// The queue stays bounded: a block is skipped while more than about 200 ms are queued, and silence is
// padded after an underrun so the device does not starve block by block.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBlockClock.h"
#include "platform/audio/AudioMixRenderer.h"

namespace audio {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr double kMaxQueuedSeconds = 0.2;
  static constexpr double kUnderrunPadSeconds = 0.05;

  // Null, with a warning, when SDL's audio or the device cannot be opened. An empty driver lets SDL
  // choose (or read SDL_AUDIODRIVER).
  static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver = "");
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* Name() const override { return "sdl2"; }
  void Render(double unscaledDeltaTime, std::span<const MixVoice> voices) override;

  std::int64_t FramesQueued() const { return framesQueued_; }
  int BlocksSkipped() const { return blocksSkipped_; }
  int Underruns() const { return underruns_; }
  // Bytes the device still holds, as SDL reports them.
  std::uint32_t QueuedBytes() const;

 private:
  explicit SdlAudioBackend(std::uint32_t device) : device_(device) {}
  bool Queue(const float* samples, std::size_t frames);

  std::uint32_t device_;
  AudioBlockClock clock_{kRate};
  AudioMixRenderer renderer_;
  std::vector<float> block_;
  std::int64_t framesQueued_ = 0;
  int blocksSkipped_ = 0;
  int underruns_ = 0;
};

}  // namespace audio
