// In a window, each continue input (click, Enter, Space, the gamepad's south button, Start) passes the
// result's wait for a press and then closes the result, storing its coins; during play they do nothing.
// murlo's own start-up on a platform that reports a window, over quick content (short songs, a small
// arena), so that five matches stay short.
#include "app/ResultContinue.h"

#include <cstdlib>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameStart.h"
#include "app/MatchDriver.h"
#include "content/RegisterTypes.h"
#include "framework/ApplicationController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace {

using App = framework::ApplicationController;
using engine::PlatformEvent;
using engine::PlatformEventKind;

class WindowPlatform final : public engine::HeadlessPlatform {
 public:
  bool HasWindow() const override { return true; }
};

// Every song ends at 14 s and the modes have no clean-ups, on a 10 x 10 arena.
void WriteQuickContent(const std::filesystem::path& folder) {
  testsupport::ShippedContent shipped;
  shipped.EditJson("songs.json", [](nlohmann::json& json) {
    for (nlohmann::json& song : json["backgroundMusics"]) {
      song["bpm"] = 120;
      song["song"]["seconds"] = 18;
      song["endingTimeCode"] = 14;
      song["cleanUpTiming1"] = 4;
      song["cleanUpTiming2"] = 7;
      song["bridgeEndTimeCode"] = 10;
    }
  });
  shipped.EditJson("modes.json", [](nlohmann::json& json) {
    for (nlohmann::json& mode : json["playMode"]) {
      mode["needCleanUp"] = false;
      mode["fieldRange"] = {10, 10};
    }
  });
  shipped.Write(folder);
}

struct ContinueInput {
  const char* name;
  std::vector<PlatformEvent> down, up;
};

PlatformEvent Event(PlatformEventKind kind, std::function<void(PlatformEvent&)> fill) {
  PlatformEvent e;
  e.kind = kind;
  fill(e);
  return e;
}

std::vector<ContinueInput> ContinueInputs() {
  const auto key = [](const char* name, engine::Key k) {
    return ContinueInput{name, {Event(PlatformEventKind::KeyDown, [k](PlatformEvent& e) { e.key = k; })},
                         {Event(PlatformEventKind::KeyUp, [k](PlatformEvent& e) { e.key = k; })}};
  };
  const auto pad = [](const char* name, engine::GamepadButton b) {
    return ContinueInput{name,
                         {Event(PlatformEventKind::GamepadButtonDown,
                                [b](PlatformEvent& e) {
                                  e.gamepad = 1;
                                  e.button = b;
                                })},
                         {Event(PlatformEventKind::GamepadButtonUp, [b](PlatformEvent& e) {
                           e.gamepad = 1;
                           e.button = b;
                         })}};
  };
  return {
      ContinueInput{"click",
                    {Event(PlatformEventKind::PointerDown,
                           [](PlatformEvent& e) {
                             e.pointerId = -1;
                             e.position = {100, 100};
                           })},
                    {Event(PlatformEventKind::PointerUp,
                           [](PlatformEvent& e) {
                             e.pointerId = -1;
                             e.position = {100, 100};
                           })}},
      key("Enter", engine::Key::Enter),
      key("Space", engine::Key::Space),
      pad("south button", engine::GamepadButton::South),
      pad("Start", engine::GamepadButton::Start),
  };
}

class ResultContinueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window's engine opens a sound device: the silent one here.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    content::RegisterTypes();
    WriteQuickContent(content_.Path());
    engine::EngineConfig config;
    config.name = "window";
    config.seed = 11;
    config.prefs = std::make_shared<prefs::MemoryPrefsStore>();
    engine_ = std::make_unique<engine::Engine>(config, platform_);
    scope_ = std::make_unique<engine::EngineScope>(*engine_);
    app::Options options;
    options.contentDir = content_.Path().string();
    const auto print = [this](const std::string& line) { lines_.push_back(line); };
    ASSERT_FALSE(app::GameStart::Prepare(*engine_, options, nullptr, print).has_value());
    ASSERT_FALSE(app::GameStart::LoadGameScene(print).has_value());
    driver_ = std::make_unique<app::MatchDriver>(*engine_, -1, print);
    driver_->AfterStep();
    PlatformEvent added;
    added.kind = PlatformEventKind::GamepadAdded;
    added.gamepad = 1;
    platform_.Post(added);
  }
  void TearDown() override {
    driver_.reset();
    if (engine_) engine_->Shutdown();
    scope_.reset();
    engine_.reset();
  }

  gameplay::MainGamePlayData& Rules() {
    return *App::Instance()->GetGamePlayController()->GetGamePlayData<gameplay::MainGamePlayData>();
  }
  void Step() {
    engine_->Step(1.0 / 60.0);
    driver_->AfterStep();
    app::ResultContinue::AfterStep(Rules());
  }
  bool StepUntil(const std::function<bool()>& done, int frames = 4000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // The input down for one frame, then up.
  void Press(const ContinueInput& input) {
    for (const PlatformEvent& e : input.down) platform_.Post(e);
    Step();
    for (const PlatformEvent& e : input.up) platform_.Post(e);
    Step();
  }

  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  testsupport::TempFolder content_{"murlo-quick-content"};
  WindowPlatform platform_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::EngineScope> scope_;
  std::unique_ptr<app::MatchDriver> driver_;
  std::vector<std::string> lines_;
};

TEST_F(ResultContinueTest, EachInputPassesTheWaitForAPressThenClosesTheResultAndNothingDuringPlay) {
  for (const ContinueInput& input : ContinueInputs()) {
    SCOPED_TRACE(input.name);
    const int ended = driver_->MatchesEnded();
    ASSERT_TRUE(StepUntil([&] { return App::Instance()->CurrentApplicationState() == App::ApplicationState::Gaming; }));
    // During play: the match plays on.
    const std::string lastCount = "match " + std::to_string(ended + 1) + " count-down 1";
    ASSERT_TRUE(StepUntil([&] { return std::find(lines_.begin(), lines_.end(), lastCount) != lines_.end(); }));
    for (int i = 0; i < 60; ++i) Step();
    Press(input);
    EXPECT_EQ(App::Instance()->CurrentGameState(), App::GameState::Playing);
    EXPECT_EQ(Rules().ResultStep(), 0);
    // The wait for a press holds without one (a window never closes the result by itself).
    ASSERT_TRUE(StepUntil([&] { return Rules().ResultStep() == 7; }));
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Rules().ResultStep(), 7);
    Press(input);
    EXPECT_GT(Rules().ResultStep(), 7);
    ASSERT_TRUE(StepUntil([&] { return Rules().ResultStep() == 11; }));
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Rules().ResultStep(), 11);
    EXPECT_FALSE(Rules().resultEnd);
    Press(input);
    EXPECT_TRUE(Rules().resultEnd);
    ASSERT_TRUE(StepUntil([&] { return driver_->MatchesEnded() == ended + 1; }));
    const gameplay::MatchOutcome& outcome = Rules().outcome;
    EXPECT_FALSE(outcome.quit);
    EXPECT_EQ(outcome.coinsAfter, outcome.coinsBefore + outcome.coinsByRank + outcome.coinsByItems + outcome.coinsByDoubling);
    EXPECT_GT(outcome.coinsByRank, 0);
  }
  // The ground reports its walls at error level, as it should.
  for (const engine::LogEntry& error : capture_.Errors()) {
    EXPECT_EQ(error.text.rfind("GenerateWall", 0), 0u) << error.text;
  }
}

}  // namespace
