#pragma once
// The running application as the game sees it, on the current engine.
#include <string>

#include "platform/engine/core/Signal.h"

namespace engine {

class Application {
 public:
  // Paced by the windowed loop; ignored headless.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool IsFocused();
  static std::string Version();
  static std::string PlatformName() { return "Linux"; }
  static bool HasWindow();
  static void Quit();
  static bool QuitRequested();

  static Signal<bool>& FocusChanged();
  static Signal<bool>& PauseChanged();
  static Signal<>& Quitting();
};

}  // namespace engine
