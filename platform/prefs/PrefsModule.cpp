/*
 * Turns pause and focus signals into a flag that the next frame start consumes, while quit and
 * shutdown go straight to Commit. Until OnRegistered has supplied the engine, Commit does nothing.
 */
#include "platform/prefs/PrefsModule.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace prefs {

PrefsModule::~PrefsModule() {
  // The handlers capture `this`, so they are cut off before the module goes away.
  pause_.Disconnect();
  focus_.Disconnect();
}

void PrefsModule::OnRegistered(engine::Engine& engine) {
  engine_ = &engine;
  pause_ = engine.pauseChanged.Connect([this](bool paused) {
    if (paused) commitWanted_ = true;
  });
  focus_ = engine.focusChanged.Connect([this](bool focused) {
    if (!focused) commitWanted_ = true;
  });
}

void PrefsModule::Commit(const char* why) {
  if (engine_ == nullptr) return;
  PrefsStore& store = engine_->Prefs();
  // A batch still open commits when it closes.
  if (store.BatchDepth() > 0) return;
  if (!store.Save()) engine::Log::Warning(std::string("prefs: the commit on ") + why + " failed");
}

void PrefsModule::OnFrameStart() {
  if (!commitWanted_) return;
  // Cleared before the save, so a failed commit is not retried every frame; its changes wait for
  // the next Save.
  commitWanted_ = false;
  Commit("pause or focus loss");
}

void PrefsModule::OnPresent() {
  if (engine_ != nullptr && engine_->Prefs().BatchDepth() > 0) {
    engine::Log::Error("PrefsBatch still open at the end of the frame: a batch must not span a suspension");
  }
}

void PrefsModule::OnQuit() { Commit("quit"); }

void PrefsModule::OnShutdown() { Commit("shutdown"); }

}  // namespace prefs
