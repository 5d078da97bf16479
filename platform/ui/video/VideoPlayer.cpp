#include "platform/ui/video/VideoPlayer.h"

#include <atomic>

#include "platform/engine/core/Log.h"

namespace ui {

void VideoPlayer::SetClip(engine::Object* clip) {
  clip_ = clip;
  errorPending_ = clip != nullptr;
}

void VideoPlayer::OnFrame() {
  if (!errorPending_) return;
  errorPending_ = false;
  static std::atomic<bool> warned{false};
  if (!warned.exchange(true)) engine::Log::Warning(kNoPlayback, this);
  errorReceived.Raise();
}

}  // namespace ui
