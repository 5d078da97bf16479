#pragma once
// Plugs the audio system into the frame: its step runs in the early update, after the time step and
// before physics, and it owns the back end (SDL2 for the window build, null for headless runs and
// tests).
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/loop/EngineModule.h"

namespace audio {

class AudioModule : public engine::EngineModule {
 public:
  explicit AudioModule(std::unique_ptr<AudioBackend> backend);
  // SDL2 when a device is wanted and opens, null otherwise (with a warning when the device fails). An
  // empty driver lets SDL choose.
  static std::unique_ptr<AudioModule> Create(bool wantDevice, const std::string& driver = "");

  const char* ModuleName() const override { return "audio"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnEarlyUpdate() override;
  void OnShutdown() override;

  AudioBackend* Backend() const { return backend_.get(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace audio
