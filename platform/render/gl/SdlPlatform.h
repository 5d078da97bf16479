#pragma once
// The engine's platform for windowed runs: pumps SDL's events at the head of each frame and turns them
// into the engine's (game controllers opened as they are plugged in; window close → quit, focus → focus, minimise → pause; mouse, touch, keys and text
// with y flipped to the bottom left in drawable pixels), with a steady real clock.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/loop/Platform.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"

struct SDL_Window;
union SDL_Event;

namespace render {

class SdlPlatform : public engine::Platform {
 public:
  explicit SdlPlatform(SDL_Window* window);
  // Without a window (tests): fixed window and drawable sizes.
  SdlPlatform(engine::Vec2Int windowSize, engine::Vec2Int drawableSize);
  ~SdlPlatform() override;

  void BeginFrame(double realDt) override;
  std::vector<engine::PlatformEvent> TakeEvents() override;
  double RealTime() const override;
  double WallClockUtc() const override;
  bool HasWindow() const override { return true; }

  // One SDL event as engine events (none for those the engine does not take). Public for tests.
  void Translate(const SDL_Event& event);

 private:
  engine::Vec2 ToPixels(float windowX, float windowY) const;
  void ReadSizes();
  int FingerIndex(std::int64_t finger, bool release);

  SDL_Window* window_;
  engine::Vec2Int windowSize_{1, 1};
  engine::Vec2Int drawableSize_{1, 1};
  double start_;
  bool minimised_ = false;
  engine::Vec2 lastMouse_;
  std::map<std::int64_t, int> fingers_;
  std::vector<engine::PlatformEvent> events_;
  std::map<int, void*> pads_;  // open game controllers by instance id
  bool gamepadsInitialised_ = true;
};

}  // namespace render
