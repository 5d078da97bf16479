// murlo: the game. A window when there is a display, otherwise a headless single-play run.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "app/FrameClock.h"
#include "app/GameStart.h"
#include "app/MatchDriver.h"
#include "app/Options.h"
#include "app/PrefsSetup.h"
#include "app/QuitSignals.h"
#include "app/RenderSetup.h"
#include "content/RegisterTypes.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"

namespace {

// The flush after each line shows progress at once even when stdout is a pipe or a file, where it
// is otherwise held back in blocks.
void Print(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int Run(const app::Options& options) {
  const double wallNow =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::uint64_t seed = options.seed ? *options.seed : static_cast<std::uint64_t>(wallNow);
  if (options.verbose) engine::Log::SetStderrLevel(engine::LogLevel::Debug);

  content::RegisterTypes();
  // The store first: a folder refused or held by another instance stops murlo before anything starts.
  std::shared_ptr<prefs::PrefsStore> prefsStore;
  if (auto exit = app::PrefsSetup::Open(options, prefsStore, &Print)) return *exit;
  engine::HeadlessPlatform headlessPlatform(wallNow);
  // Declared before the engine: the window outlives the device that draws into it.
  std::unique_ptr<render::SdlWindow> window = app::RenderSetup::OpenWindow(options);
  engine::Platform& platform = window ? static_cast<engine::Platform&>(window->Platform()) : headlessPlatform;
  engine::EngineConfig config;
  config.name = "murlo";
  config.seed = seed;
  config.prefs = prefsStore;
  engine::Engine engine(config, platform);
  engine::EngineScope scope(engine);
  if (auto exit = app::GameStart::Prepare(engine, options, window.get(), &Print)) return *exit;
  app::QuitSignals::Install();

  Print("murlo " + engine::Application::Version() + " (" + engine::Application::PlatformName() + ")");
  if (!options.headless && !options.screenshot && !window) Print("murlo: no display; running headless");
  const bool windowed = window != nullptr && !options.screenshot;
  const int matches = app::MatchesToPlay(options, windowed);
  const long long frameLimit = app::FrameLimit(options, windowed);
  char dtText[32];
  std::snprintf(dtText, sizeof dtText, "%.6f", options.dt);
  Print("start-up: seed " + std::to_string(seed) + ", dt " + dtText + " s, " +
        (frameLimit < 0 ? std::string("no frame limit") : "up to " + std::to_string(frameLimit) + " frames") + ", " +
        (matches < 0 ? std::string("matches until closed") : std::to_string(matches) + " match(es)"));

  const auto wallStart = std::chrono::steady_clock::now();
  if (auto exit = app::GameStart::LoadGameScene(&Print)) return *exit;
  app::MatchDriver driver(engine, matches, &Print);
  driver.AfterStep();
  if (options.screenshot) {
    const int result = app::RenderSetup::RunScreenshot(engine, options, [&driver] { driver.AfterStep(); }, &Print);
    engine.Shutdown();
    return result;
  }
  app::FrameClock clock(options.dt, window != nullptr);
  app::ExitCode code = app::ExitCode::FrameLimit;
  while (frameLimit < 0 || engine.frameCount < frameLimit) {
    if (app::QuitSignals::Pending()) engine::Application::Quit();
    engine.Step(clock.FrameTime());
    driver.AfterStep();
    if (driver.Done() || engine.quitRequested) {
      code = app::ExitCode::Done;
      break;
    }
    clock.AfterFrame(engine.targetFrameRate);
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  char summary[160];
  std::snprintf(summary, sizeof summary, "summary: %lld frames, %.3f s simulated, %.1f ms wall, %d match(es)",
                engine.frameCount, engine.time, wallMs, driver.MatchesEnded());
  Print(summary);
  if (code == app::ExitCode::FrameLimit) Print("murlo: the frame limit came first");
  engine.Shutdown();
  return app::ToInt(code);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  // The whole list is parsed before help is looked at, so --help together with a bad option gives
  // the error and exit code 2.
  if (auto error = app::ParseOptions(args, options)) {
    std::fprintf(stderr, "murlo: %s\n%s", error->c_str(), app::Usage().c_str());
    return app::ToInt(app::ExitCode::BadOption);
  }
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return app::ToInt(app::ExitCode::Done);
  }
  try {
    // Whatever Run throws, during start-up or in a step, is printed and ends with exit code 4, the
    // same code as content errors. BuildGameScene's exceptions are one case, if the scene loader
    // lets them through.
    return Run(options);
  } catch (...) {
    std::fprintf(stderr, "murlo: %s\n", engine::FullText(std::current_exception()).c_str());
    return app::ToInt(app::ExitCode::ContentErrors);
  }
}
