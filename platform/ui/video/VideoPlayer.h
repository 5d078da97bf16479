#pragma once
// Plays a video clip onto a surface. This build decodes no video: a clip that is set is reported as an
// error at the next frame (with a one-time warning), so that screens take their no-video path; a null
// clip reports nothing.
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class VideoPlayer : public engine::Cloneable<VideoPlayer, UiBehaviour> {
 public:
  static constexpr const char* kNoPlayback = "This build has no video playback: video clips are not shown.";

  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& other) : engine::Cloneable<VideoPlayer, UiBehaviour>(other), clip_(other.clip_) {}

  engine::Object* Clip() const { return clip_.Get(); }
  void SetClip(engine::Object* clip);

  engine::Signal<> prepareCompleted;
  engine::Signal<> errorReceived;

 protected:
  void OnFrame() override;

 private:
  engine::Ref<engine::Object> clip_;
  bool errorPending_ = false;
};

}  // namespace ui
