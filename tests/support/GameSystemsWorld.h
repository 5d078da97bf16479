#pragma once
// The game systems as the game builds them, over an SQLite store in a temporary folder: an engine whose
// "Game"-like scene holds the application object with the asset systems in the game's order (player,
// skill, currency, song, chest, key prize, text effect), the audio controller, the recording seams and
// the advertisement start-up. Restart ends the engine world, reopens the file and builds it all again.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

#include "framework/ApplicationController.h"
#include "framework/ResolveTargets.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/prefs/PrefsStore.h"
#include "systems/audio/AudioController.h"
#include "systems/chest/ChestSystem.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/keyprize/KeyPrizeSystem.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "systems/texteffect/TextEffectSystem.h"
#include "tests/support/RecordingAnalyticsEvents.h"
#include "tests/support/RecordingLocalPlayerLink.h"
#include "tests/support/RecordingNetworkPlayLink.h"
#include "tests/support/RecordingOverlayPages.h"
#include "tests/support/RecordingPrefsProvider.h"
#include "tests/support/RecordingSkinPreview.h"
#include "tests/support/RecordingTeamPlayerPanelLink.h"
#include "tests/support/RecordingTrailSpawner.h"
#include "tests/support/SystemsContent.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class GameSystemsWorld {
 public:
  explicit GameSystemsWorld(std::uint64_t seed = 1);
  ~GameSystemsWorld();
  GameSystemsWorld(const GameSystemsWorld&) = delete;
  GameSystemsWorld& operator=(const GameSystemsWorld&) = delete;

  // Applied to the content at every start, before the systems are made.
  std::function<void(SystemsContent&)> editContent;
  // Applied at every start once the engine exists, before the scene loads (network reachability, ...).
  std::function<void()> beforeLoad;
  // Whether start-up installs the empty advertisement provider with the "Loading" hooks; without it a
  // test installs its own provider.
  bool installAdLayer = true;

  // Opens the store, makes the engine and loads the scene: the systems' Init runs here.
  void Start();
  // Ends the engine world (its shutdown commits) and closes the store.
  void Stop();
  void Restart() {
    Stop();
    Start();
  }
  bool Running() const { return engine_ != nullptr; }
  // The engine seed of the next start.
  void SetSeed(std::uint64_t seed) { seed_ = seed; }

  engine::Engine& Engine() const { return *engine_; }
  engine::HeadlessPlatform& Platform() { return platform_; }
  void Step(double dt = 0.125) { engine_->Step(dt); }
  void StepFrames(int frames, double dt = 0.125) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  long long Frame() const { return engine_->frameCount; }

  prefs::PrefsStore& Store() const { return *store_; }
  RecordingPrefsProvider& Provider() const { return *provider_; }
  // Transactions committed since this start.
  std::uint64_t Commits() const { return store_->CommitCount(); }
  const SystemsContent& Content() const { return content_; }

  framework::ApplicationController& App() const;
  systems::PlayerSystem& Player() const { return *App().GetAssetLifeCycle<systems::PlayerSystem>(); }
  systems::SkillSystem& Skills() const { return *App().GetAssetLifeCycle<systems::SkillSystem>(); }
  systems::CurrencySystem& Currencies() const { return *App().GetAssetLifeCycle<systems::CurrencySystem>(); }
  systems::BackgroundMusicSystem& Songs() const { return *App().GetAssetLifeCycle<systems::BackgroundMusicSystem>(); }
  systems::ChestSystem& Chests() const { return *App().GetAssetLifeCycle<systems::ChestSystem>(); }
  systems::KeyPrizeSystem& KeyPrize() const { return *App().GetAssetLifeCycle<systems::KeyPrizeSystem>(); }
  systems::TextEffectSystem& TextEffects() const { return *App().GetAssetLifeCycle<systems::TextEffectSystem>(); }
  systems::AudioController& Audio() const { return *App().GetComponentLifeCycle<systems::AudioController>(); }

  RecordingLocalPlayerLink& LocalPlayer() const { return Seam<systems::ILocalPlayerLink, RecordingLocalPlayerLink>(); }
  RecordingSkinPreview& Preview() const { return Seam<systems::ISkinPreview, RecordingSkinPreview>(); }
  RecordingNetworkPlayLink& Network() const { return Seam<systems::INetworkPlayLink, RecordingNetworkPlayLink>(); }
  RecordingTeamPlayerPanelLink& Panel() const {
    return Seam<systems::ITeamPlayerPanelLink, RecordingTeamPlayerPanelLink>();
  }
  RecordingOverlayPages& Overlays() const { return Seam<systems::IOverlayPages, RecordingOverlayPages>(); }
  RecordingTrailSpawner& Trails() const { return Seam<systems::ITrailSpawner, RecordingTrailSpawner>(); }
  RecordingAnalyticsEvents& Analytics() const { return Seam<systems::IAnalyticsEvents, RecordingAnalyticsEvents>(); }

  // Coins and the other amounts, straight from the currency system.
  std::int32_t Amount(systems::CurrencyType type) const { return Currencies().Amount(type); }
  void SetAmount(systems::CurrencyType type, std::int32_t amount) const;

 private:
  template <class Interface, class Recording>
  Recording& Seam() const {
    void* instance = App().GetRegisterInstance(typeid(Interface));
    return *static_cast<Recording*>(static_cast<Interface*>(instance));
  }

  std::uint64_t seed_;
  TempFolder folder_;
  std::unique_ptr<framework::ResolveTargets> targets_;
  engine::HeadlessPlatform platform_;
  std::shared_ptr<prefs::PrefsStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::EngineScope> scope_;
  std::shared_ptr<RecordingPrefsProvider> provider_;
  SystemsContent content_;
};

}  // namespace testsupport
