#pragma once
// How murlo shows its frames: a window when there is a display (and no --headless), GL through EGL for
// --screenshot without one, the null back end otherwise; and the screenshot run itself.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/render/gl/SdlWindow.h"

namespace engine {
class Engine;
}

namespace app {

class RenderSetup {
 public:
  using Print = std::function<void(const std::string&)>;

  // The window for a windowed run or a screenshot, when a display exists; null otherwise.
  static std::unique_ptr<render::SdlWindow> OpenWindow(const Options& options);
  // Gives the engine its back end and the compute path. False with the reason when --screenshot has no
  // GL context.
  static bool Install(engine::Engine& engine, const Options& options, render::SdlWindow* window, std::string& error);
  // --screenshot: steps the frames at the fixed frame time, captures the last one after render and
  // before present, writes the PNG and prints its path. Exit code 0, or 5 with a message on stderr and
  // no file left.
  static int RunScreenshot(engine::Engine& engine, const Options& options, const std::function<void()>& afterStep,
                           const Print& print);
  // The screen of a headless run (and of a window when --size is given).
  static engine::Vec2Int ScreenSize(const Options& options, bool window);
};

}  // namespace app
