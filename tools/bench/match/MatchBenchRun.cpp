#include "MatchBenchRun.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "app/MatchDriver.h"
#include "app/Options.h"
#include "framework/ApplicationController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace tools {
namespace {

constexpr double kDt = 1.0 / 60.0;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Edits(const MatchBenchConfig& config) {
  return config.teams > 0 || config.players > 0 || config.field > 0 || config.cleanUps.has_value();
}

// The shipped content whose first mode (the default one) carries the run's edits.
void WriteEditedContent(const MatchBenchConfig& config, const std::filesystem::path& folder) {
  testsupport::ShippedContent shipped;
  shipped.EditJson("modes.json", [&config](nlohmann::json& json) {
    nlohmann::json& mode = json["playMode"][0];
    if (config.teams > 0) mode["teams"] = config.teams;
    if (config.players > 0) mode["players"] = config.players;
    if (config.field > 0) mode["fieldRange"] = {config.field, config.field};
    if (config.cleanUps) mode["needCleanUp"] = *config.cleanUps;
  });
  shipped.Write(folder);
}

}  // namespace

MatchBenchResult RunMatch(const MatchBenchConfig& config) {
  engine::LogCapture quiet{engine::LogCapture::Stderr::Silence};
  MatchBenchResult result;
  const auto print = [&result](const std::string& line) { result.lines.push_back(line); };

  engine::HeadlessPlatform platform(0.0);
  engine::EngineConfig engineConfig;
  engineConfig.name = "bench";
  engineConfig.seed = config.seed;
  engineConfig.prefs = std::make_shared<prefs::MemoryPrefsStore>();
  engine::Engine engine(engineConfig, platform);
  engine::EngineScope scope(engine);
  PhaseTimer timer;
  engine.AddModule(timer.First());
  app::Options options;
  options.headless = true;
  std::optional<testsupport::TempFolder> edited;
  if (Edits(config)) {
    edited.emplace("murlo-bench-match");
    WriteEditedContent(config, edited->Path());
    options.contentDir = edited->Path().string();
  }
  if (app::GameStart::Prepare(engine, options, nullptr, print)) return result;
  engine.AddModule(timer.Last());
  if (app::GameStart::LoadGameScene(print)) return result;

  app::MatchDriver driver(engine, 1, print);
  gameplay::MainGamePlayData* rules = nullptr;
  std::vector<engine::ScopedConnection> connections;
  bool playing = false;
  bool gotOutcome = false;
  const double wallStart = WallSeconds();
  driver.AfterStep();
  while (engine.frameCount < app::kFramesPerMatch && !driver.Done() && !engine.quitRequested) {
    framework::ApplicationController* application = framework::ApplicationController::Instance();
    if (rules == nullptr && application != nullptr && application->IsInit) {
      rules = application->GetGamePlayController()->GetGamePlayData<gameplay::MainGamePlayData>();
      if (rules != nullptr) {
        connections.emplace_back(rules->events.PlayStarted.Connect([&playing] { playing = true; }));
        connections.emplace_back(rules->events.PlayEnded.Connect([&playing] { playing = false; }));
        connections.emplace_back(rules->events.Outcome.Connect([&](const gameplay::MatchOutcome& outcome) {
          result.outcome = outcome;
          gotOutcome = true;
        }));
      }
    }
    const bool inPlay = playing;
    const double wall0 = WallSeconds();
    timer.BeginFrame();
    const double cpu0 = PhaseTimer::ThreadSeconds();
    engine.Step(kDt);
    const double cpu = PhaseTimer::ThreadSeconds() - cpu0;
    const PhaseTimer::Buckets buckets = timer.EndFrame();
    const double wall = WallSeconds() - wall0;
    if (inPlay) {
      result.playSimSeconds += engine.deltaTime;
      result.playWallSeconds += wall;
      result.playFrameSeconds.push_back(cpu);
      for (std::size_t b = 0; b < buckets.size(); ++b) result.playBuckets[b] += buckets[b];
    }
    driver.AfterStep();
  }
  result.matchSimSeconds = engine.time;
  result.matchWallSeconds = WallSeconds() - wallStart;
  result.completed = driver.Done() && gotOutcome;
  connections.clear();
  engine.Shutdown();
  result.errorsLogged = quiet.Errors().size();
  return result;
}

}  // namespace tools
