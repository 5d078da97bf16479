#include "app/GameStart.h"

#include <cstdio>

#include "app/ContentSetup.h"
#include "app/ExitCode.h"
#include "app/RenderSetup.h"
#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/RegisterModules.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/SceneManager.h"

namespace app {

std::optional<int> GameStart::Prepare(engine::Engine& engine, const Options& options, render::SdlWindow* window,
                                      const Print& print) {
  if (options.offline) engine::Reachability::SetNetworkReachable(engine, false);
  content::RegisterModules(engine);
  std::string renderError;
  if (!RenderSetup::Install(engine, options, window, renderError)) {
    std::fprintf(stderr, "murlo: screenshot failed: %s\n", renderError.c_str());
    return ToInt(ExitCode::ScreenshotFailed);
  }
  content::RegisterContent(engine);
  return ContentSetup::Load(options, print);
}

std::optional<int> GameStart::LoadGameScene(const Print& print) {
  if (engine::SceneManager::Load(content::kGameScene) != nullptr) return std::nullopt;
  print("murlo: the scene \"Game\" could not be loaded");
  return ToInt(ExitCode::ContentErrors);
}

}  // namespace app
