#pragma once
// A headless engine whose audio system plays into a memory back end, stepped at 1/60 s.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/MemoryAudioBackend.h"

namespace audiotest {

// A mono clip of `frames` frames whose sample i is i / frames.
inline audio::AudioClip* Ramp(int frames, int frequency = 48000) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
  return audio::AudioClip::CreatePcm("ramp", 1, frequency, std::move(samples));
}

class AudioTest : public testsupport::HeadlessEngineTest {
 protected:
  AudioTest() {
    if (E().GetModule<audio::AudioModule>() == nullptr) E().AddModule(std::make_unique<audio::AudioModule>(nullptr));
    audio::AudioSystem::Of(E()).SetBackend(&backend_);
  }
  ~AudioTest() override {
    auto* module = E().GetModule<audio::AudioModule>();
    audio::AudioSystem::Of(E()).SetBackend(module != nullptr ? module->Backend() : nullptr);
  }

  testsupport::MemoryAudioBackend& Backend() { return backend_; }

 private:
  testsupport::MemoryAudioBackend backend_;
};

}  // namespace audiotest
