#pragma once
// What murlo does between a new engine and its first frame: the packages, the renderer, the content and
// the "Game" scene. The benchmarks start their engines through it too, so they measure murlo's game.
#include <functional>
#include <optional>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace render {
class SdlWindow;
}

namespace app {

class GameStart {
 public:
  using Print = std::function<void(const std::string&)>;
  // The packages, the renderer and the content; an exit code when murlo must stop.
  static std::optional<int> Prepare(engine::Engine& engine, const Options& options, render::SdlWindow* window,
                                    const Print& print);
  // The "Game" scene; an exit code when it cannot be loaded.
  static std::optional<int> LoadGameScene(const Print& print);
};

}  // namespace app
