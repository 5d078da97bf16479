/*
 * Runs the game systems in an engine of their own, over a SQLite store in a temporary folder and
 * with recording objects behind the link interfaces. Start opens the store, makes the engine
 * current, registers the targets, builds the assets from the content and loads one scene. That
 * scene's builder picks up assets, targets and audio content through file-level pointers that
 * Start sets around the load. Stop takes the engine down in a fixed order, and both do nothing
 * when the world is already in the wanted state.
 */
#include "tests/support/GameSystemsWorld.h"

#include "content/audio/SimpleAudioMixerAsset.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "systems/links/AdLayerStartUp.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/PrefsProvider.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {
namespace {

constexpr const char* kScene = "GameSystemsWorld";

// The scene builder reads the world being started.
std::vector<engine::Ref<framework::AssetLifeCycle>>* buildingAssets = nullptr;
// These pointers are set only while Start loads the scene and are null otherwise, so the scene
// can't be loaded from elsewhere.
const framework::ResolveTargets* buildingTargets = nullptr;
const systems::AudioControllerContent* buildingAudio = nullptr;

}  // namespace

GameSystemsWorld::GameSystemsWorld(std::uint64_t seed) : seed_(seed), folder_("murlo-systems"), platform_(1.7e9) {
  SeamCallLog::Instance().Clear();
  // The registration outlasts this world, so a later world in the same process finds it and skips
  // it. That works because the builder captures nothing and reads the pointers of whichever world
  // is starting.
  if (!engine::SceneManager::IsRegistered(kScene)) {
    engine::SceneManager::Register(kScene, [](engine::Scene& scene) {
      auto* app =
          engine::Node::Create("ApplicationController", scene)->AddComponent<framework::ApplicationController>();
      // Copied, because the source vector is a local of Start. The targets are passed as a pointer
      // instead, so targets_ has to outlive the application object.
      app->assetLifeCycle = *buildingAssets;
      app->resolveTargets = buildingTargets;
      engine::Node::Create("AudioController", scene)
          ->AddComponent<systems::AudioController>()
          ->SetContent(*buildingAudio);
    });
  }
}

GameSystemsWorld::~GameSystemsWorld() { Stop(); }

void GameSystemsWorld::Start() {
  if (Running()) return;
  prefs::PrefsOpenResult opened = prefs::SqlitePrefsStore::Open(folder_.Path());
  if (!opened.store) throw engine::Error("The systems' store could not be opened: " + opened.reason);
  store_ = std::shared_ptr<prefs::PrefsStore>(std::move(opened.store));

  engine::EngineConfig config;
  config.name = "systems";
  config.seed = seed_;
  config.prefs = store_;
  engine_ = std::make_unique<engine::Engine>(config, platform_);
  scope_ = std::make_unique<engine::EngineScope>(*engine_);
  engine_->AddModule(std::make_unique<prefs::PrefsModule>());
  engine_->AddModule(std::make_unique<audio::AudioModule>(nullptr));
  content::SimpleAudioMixerAsset::Register();
  // Works on the same store as the engine's configuration, so both see the same saved values.
  provider_ = std::make_shared<RecordingPrefsProvider>(*store_);
  systems::PrefsProvider::SetProvider(provider_);

  targets_ = std::make_unique<framework::ResolveTargets>();
  targets_->Add<RecordingLocalPlayerLink, systems::ILocalPlayerLink>();
  targets_->Add<RecordingSkinPreview, systems::ISkinPreview>();
  targets_->Add<RecordingNetworkPlayLink, systems::INetworkPlayLink>();
  targets_->Add<RecordingTeamPlayerPanelLink, systems::ITeamPlayerPanelLink>();
  targets_->Add<RecordingOverlayPages, systems::IOverlayPages>();
  targets_->Add<RecordingTrailSpawner, systems::ITrailSpawner>();
  targets_->Add<RecordingAnalyticsEvents, systems::IAnalyticsEvents>();
  if (installAdLayer) targets_->Add<systems::AdLayerStartUp>(1);

  content_ = SystemsContent::Make();
  // Runs before the assets are created, so they are built from the edited content.
  if (editContent) editContent(content_);
  std::vector<engine::Ref<framework::AssetLifeCycle>> assets;
  assets.emplace_back(engine::DataAsset::Create<systems::PlayerSystem>(content_.player));
  assets.emplace_back(engine::DataAsset::Create<systems::SkillSystem>(content_.skills));
  assets.emplace_back(engine::DataAsset::Create<systems::CurrencySystem>(content_.currencies));
  assets.emplace_back(engine::DataAsset::Create<systems::BackgroundMusicSystem>(content_.music));
  assets.emplace_back(engine::DataAsset::Create<systems::ChestSystem>(content_.chests));
  assets.emplace_back(engine::DataAsset::Create<systems::KeyPrizeSystem>(content_.prizes));
  assets.emplace_back(engine::DataAsset::Create<systems::TextEffectSystem>(content_.textEffects));
  // Last chance to act before the systems load; store, provider, targets and assets exist by now.
  if (beforeLoad) beforeLoad();

  buildingAssets = &assets;
  buildingTargets = targets_.get();
  buildingAudio = &content_.audio;
  engine::SceneManager::Load(kScene);
  buildingAssets = nullptr;
  buildingTargets = nullptr;
  buildingAudio = nullptr;
  // Fails here instead of letting a test run against a missing or uninitialised application.
  if (framework::ApplicationController::Instance() == nullptr || !App().IsInit) {
    throw engine::Error("The game systems did not start");
  }
}

void GameSystemsWorld::Stop() {
  if (!Running()) return;
  // Shutdown comes first, while provider and store still exist. The scope ends before the engine
  // it refers to, and the store is let go last because the provider and the engine were built on
  // it.
  engine_->Shutdown();
  provider_.reset();
  scope_.reset();
  engine_.reset();
  store_.reset();
}

framework::ApplicationController& GameSystemsWorld::App() const {
  framework::ApplicationController* app = framework::ApplicationController::Instance();
  if (app == nullptr) throw engine::Error("No application object");
  return *app;
}

void GameSystemsWorld::SetAmount(systems::CurrencyType type, std::int32_t amount) const {
  systems::CurrencyStatus* status = Currencies().GetCurrency(type);
  if (status == nullptr) throw engine::Error("No such currency");
  status->SetAmount(amount);
  // Must follow SetAmount, so that the new amount is the one saved.
  systems::PrefsMapper::Save(*status);
}

}  // namespace testsupport
