#pragma once
// Commits the engine's preferences store when progress could otherwise be lost: on pause, on focus
// loss, after the components' OnQuit and at the end of Shutdown. It also reports a PrefsBatch left open
// at the end of a frame.
#include "platform/engine/core/Connection.h"
#include "platform/engine/loop/EngineModule.h"

namespace prefs {

class PrefsModule final : public engine::EngineModule {
 public:
  ~PrefsModule() override;

  const char* ModuleName() const override { return "prefs"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnFrameStart() override;
  void OnPresent() override;
  void OnQuit() override;
  void OnShutdown() override;

 private:
  void Commit(const char* why);

  engine::Engine* engine_ = nullptr;
  engine::Connection pause_;
  engine::Connection focus_;
  // Set by the pause or focus signal; the commit waits until the components' hooks of that event ran.
  bool commitWanted_ = false;
};

}  // namespace prefs
