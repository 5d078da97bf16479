/*
 * Opens an SDL audio device in queue mode and feeds it one mixed block per Render call. The amount
 * SDL still holds decides what happens to a block: too much and it is skipped, none and silence
 * goes in first. The same buffer serves the padding and the mix, which works because SDL copies
 * queued data.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "platform/engine/core/Log.h"

namespace audio {
namespace {

constexpr std::uint32_t kBytesPerFrame = sizeof(float) * SdlAudioBackend::kChannels;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver) {
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("[Audio] SDL audio could not start (") + SDL_GetError() + "); no sound");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queue mode: our code stays on the main thread
  SDL_AudioSpec have{};
  // No format changes are allowed, so SDL converts if the hardware differs and the mixer can count
  // on kRate, stereo and float.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    engine::Log::Warning(std::string("[Audio] the audio device could not be opened (") + SDL_GetError() +
                         "); no sound");
    // SDL counts subsystem starts, so this balances the one above; after success the destructor
    // does it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, and nothing queued would play without this.
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudioBackend::QueuedBytes() const { return SDL_GetQueuedAudioSize(device_); }

bool SdlAudioBackend::Queue(const float* samples, std::size_t frames) {
  if (frames == 0) return true;
  if (SDL_QueueAudio(device_, samples, static_cast<std::uint32_t>(frames * kBytesPerFrame)) != 0) {
    engine::Log::Limited("audio.queue", engine::LogLevel::Warning,
                         std::string("[Audio] queueing failed: ") + SDL_GetError());
    return false;
  }
  framesQueued_ += static_cast<std::int64_t>(frames);
  return true;
}

void SdlAudioBackend::Render(double unscaledDeltaTime, std::span<const MixVoice> voices) {
  const std::size_t frames = clock_.FramesFor(unscaledDeltaTime);
  if (frames == 0) return;

  const std::uint32_t queued = QueuedBytes();
  // The limit is 0.2 x 48000 = 9600 frames, or 76,800 bytes. A skipped block is not made up later,
  // as the sources have already moved past it.
  if (queued > static_cast<std::uint32_t>(kMaxQueuedSeconds * kRate) * kBytesPerFrame) {
    ++blocksSkipped_;
    return;
  }
  // An empty queue before anything was queued is just the start, not an underrun. The pad is 0.05
  // x 48000 = 2400 silent frames.
  if (queued == 0 && framesQueued_ > 0) {
    ++underruns_;
    const auto pad = static_cast<std::size_t>(kUnderrunPadSeconds * kRate);
    block_.assign(pad * kChannels, 0.0f);
    Queue(block_.data(), pad);
  }
  block_.resize(frames * kChannels);
  renderer_.Render(voices, kRate, block_);
  Queue(block_.data(), frames);
}

}  // namespace audio
