#include "tests/support/SessionWorld.h"

#include <gtest/gtest.h>


#include "content/arena/GroundScene.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/links/IModeSwitchButton.h"
#include "content/GameScene.h"
#include "platform/engine/core/CurrentEngine.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/arena/SkillObjectSetup.h"
#include "tests/support/RecordingArenaEffectsLink.h"
#include "tests/support/RecordingFoodBarLink.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "gameplay/links/IWelcomePlayerView.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/LocalPlayerLink.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "gameplay/session/NetworkPlayLink.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "systems/audio/AudioController.h"
#include "systems/chest/ChestSystem.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/keyprize/KeyPrizeSystem.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "systems/texteffect/TextEffectSystem.h"
#include "tests/support/CapturedLines.h"
#include "tests/support/RecordingAnalyticsEvents.h"
#include "tests/support/RecordingOverlayPages.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/RecordingSessionViews.h"
#include "tests/support/RecordingSkinPreview.h"
#include "tests/support/RecordingTeamPlayerPanelLink.h"
#include "tests/support/RecordingTrailSpawner.h"
#include "tests/support/ScriptedGamePlayData.h"
#include "tests/support/StepUntilBounded.h"

namespace testsupport {
namespace {

constexpr const char* kScene = "SessionWorld";

// What the scene builder reads: the peer being started.
struct Building {
  std::vector<engine::Ref<framework::AssetLifeCycle>> assets;
  engine::Ref<engine::Object> rules;
  const framework::ResolveTargets* targets = nullptr;
  const systems::AudioControllerContent* audio = nullptr;
  const content::SessionNodesOptions* nodes = nullptr;
  const std::function<void(engine::Scene&)>* buildMore = nullptr;
};
Building* building = nullptr;

template <class T>
T* FindOne() {
  auto found = engine::FindObjects<T>(true);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

SessionPeer::SessionPeer(const std::string& name, std::uint64_t seed, SessionPeerOptions options)
    : name_(name), headless_(name, seed) {
  engine::EngineScope scope(Engine());
  if (!engine::SceneManager::IsRegistered(kScene)) {
    engine::SceneManager::Register(kScene, [](engine::Scene& scene) {
      auto* app = engine::Node::Create("ApplicationController", scene)->AddComponent<framework::ApplicationController>();
      app->gamePlayData = building->rules;
      app->assetLifeCycle = building->assets;
      app->resolveTargets = building->targets;
      engine::Node::Create("AudioController", scene)->AddComponent<systems::AudioController>()->SetContent(*building->audio);
      content::BuildSessionNodes(scene, *building->nodes);
      if (auto* world = physics::PhysicsWorld::Of(engine::CurrentEngine())) world->SetGravity(content::kGameGravity);
      content::BuildGroundNodes(scene);
      if (building->buildMore != nullptr && *building->buildMore) (*building->buildMore)(scene);
    });
  }
  targets_ = std::make_unique<framework::ResolveTargets>();
  targets_->Add<gameplay::LocalPlayerLink, systems::ILocalPlayerLink>();
  targets_->Add<RecordingSkinPreview, systems::ISkinPreview>();
  targets_->Add<gameplay::NetworkPlayLink, systems::INetworkPlayLink>();
  targets_->Add<RecordingTeamPlayerPanelLink, systems::ITeamPlayerPanelLink>();
  targets_->Add<RecordingOverlayPages, systems::IOverlayPages>();
  targets_->Add<RecordingTrailSpawner, systems::ITrailSpawner>();
  targets_->Add<RecordingAnalyticsEvents, systems::IAnalyticsEvents>();
  targets_->Add<RecordingPageLink, gameplay::IPageLink>();
  targets_->Add<RecordingFoodBarLink, gameplay::IFoodBarLink>();
  targets_->Add<RecordingWelcomePlayerView, gameplay::IWelcomePlayerView>();
  targets_->Add<RecordingModeSwitchButton, gameplay::IModeSwitchButton>();
  targets_->Add<RecordingArenaEffectsLink, gameplay::IArenaEffectsLink>();
  targets_->Add<gameplay::SkillObjectSetup, gameplay::ISkillObjectSetup>();
  if (options.addTargets) options.addTargets(*targets_);

  content_ = SystemsContent::Make();
  if (options.editContent) options.editContent(content_);
  Building b;
  b.assets.emplace_back(engine::DataAsset::Create<systems::PlayerSystem>(content_.player));
  b.assets.emplace_back(engine::DataAsset::Create<systems::SkillSystem>(content_.skills));
  b.assets.emplace_back(engine::DataAsset::Create<systems::CurrencySystem>(content_.currencies));
  b.assets.emplace_back(engine::DataAsset::Create<systems::BackgroundMusicSystem>(content_.music));
  b.assets.emplace_back(engine::DataAsset::Create<systems::ChestSystem>(content_.chests));
  b.assets.emplace_back(engine::DataAsset::Create<systems::KeyPrizeSystem>(content_.prizes));
  b.assets.emplace_back(engine::DataAsset::Create<systems::TextEffectSystem>(content_.textEffects));
  b.assets.emplace_back(engine::DataAsset::Create<gameplay::GameInputSystem>());
  if (options.scriptedRules) {
    auto* scripted = engine::DataAsset::Create<ScriptedGamePlayData>();
    scripted->entry.seconds = 0.0;
    scripted->play.seconds = 1e9;
    b.rules = engine::Ref<engine::Object>(scripted);
  } else {
    b.rules = engine::Ref<engine::Object>(engine::DataAsset::Create<gameplay::MainGamePlayData>());
  }
  b.targets = targets_.get();
  b.audio = &content_.audio;
  b.nodes = &options.nodes;
  b.buildMore = &options.buildMore;
  building = &b;
  engine::SceneManager::Load(kScene);
  building = nullptr;
  app_ = framework::ApplicationController::Instance();
  if (app_ == nullptr || !app_->IsInit) throw engine::Error("The session peer " + name + " did not start");
  manager_ = FindOne<gameplay::MurloNetworkManager>();
  status_ = gameplay::MurloNetworkManager::OnNetworkStatusChanged().Connect([this] { ++statusChanges; });
}

SessionPeer::~SessionPeer() {
  engine::EngineScope scope(Engine());
  status_.Disconnect();
  Engine().Shutdown();
}

gameplay::RuntimePlayerSystem& SessionPeer::Registry() const {
  return *app_->GetComponentLifeCycle<gameplay::RuntimePlayerSystem>();
}
gameplay::GroundBlockController& SessionPeer::Ground() const {
  return *app_->GetComponentLifeCycle<gameplay::GroundBlockController>();
}
gameplay::NetworkObjectPool& SessionPeer::Pool() const {
  auto pools = engine::FindObjects<gameplay::NetworkObjectPool>(true);
  return *pools.front();
}
gameplay::MainGamePlayData* SessionPeer::Rules() const {
  return dynamic_cast<gameplay::MainGamePlayData*>(app_->gamePlayData.Get());
}
ScriptedGamePlayData* SessionPeer::Scripted() const {
  return dynamic_cast<ScriptedGamePlayData*>(app_->gamePlayData.Get());
}
systems::PlayerSystem& SessionPeer::Player() const { return *app_->GetAssetLifeCycle<systems::PlayerSystem>(); }
systems::SkillSystem& SessionPeer::Skills() const { return *app_->GetAssetLifeCycle<systems::SkillSystem>(); }
net::NetWorld& SessionPeer::World() { return net::NetWorld::Of(Engine()); }
net::NetServer& SessionPeer::Server() { return World().Server(); }
net::NetClient& SessionPeer::Client() { return World().Client(); }

void* SessionPeer::SeamOf(const std::string& which) const {
  if (which == "IFoodBarLink")
    return static_cast<RecordingFoodBarLink*>(
        static_cast<gameplay::IFoodBarLink*>(app_->GetRegisterInstance(typeid(gameplay::IFoodBarLink))));
  if (which == "IPageLink") return static_cast<RecordingPageLink*>(
      static_cast<gameplay::IPageLink*>(app_->GetRegisterInstance(typeid(gameplay::IPageLink))));
  if (which == "ITeamPlayerPanelLink") return static_cast<RecordingTeamPlayerPanelLink*>(
      static_cast<systems::ITeamPlayerPanelLink*>(app_->GetRegisterInstance(typeid(systems::ITeamPlayerPanelLink))));
  if (which == "IWelcomePlayerView") return static_cast<RecordingWelcomePlayerView*>(
      static_cast<gameplay::IWelcomePlayerView*>(app_->GetRegisterInstance(typeid(gameplay::IWelcomePlayerView))));
  if (which == "IArenaEffectsLink") return static_cast<RecordingArenaEffectsLink*>(
      static_cast<gameplay::IArenaEffectsLink*>(app_->GetRegisterInstance(typeid(gameplay::IArenaEffectsLink))));
  if (which == "IModeSwitchButton") return static_cast<RecordingModeSwitchButton*>(
      static_cast<gameplay::IModeSwitchButton*>(app_->GetRegisterInstance(typeid(gameplay::IModeSwitchButton))));
  throw engine::Error("no seam " + which);
}

std::vector<std::string> SessionPeer::Seats() const {
  std::vector<std::string> out;
  for (gameplay::PlayerController* p : Registry().GetCurrentPlayers()) {
    out.push_back(std::to_string(p->playerIndex.Get()) + ":" + p->DisplayName.Get().value_or("(null)") + ":" +
                  std::to_string(static_cast<int>(p->skin_color.Get())) + ":" + std::to_string(p->skin_Eyes.Get()) +
                  ":" + std::to_string(p->skin_Mouth.Get()));
  }
  return out;
}

// --- the world ---------------------------------------------------------------------------------------

const char* SessionTransportName(SessionTransport kind) {
  switch (kind) {
    case SessionTransport::Memory:
      return "Memory";
    case SessionTransport::MemoryLatency3:
      return "MemoryLatency3";
    case SessionTransport::Enet:
      return "Enet";
  }
  return "?";
}

SessionWorld::SessionWorld(SessionTransport kind, int peers, Configure configure, std::uint64_t firstSeed)
    : kind_(kind) {
  if (kind != SessionTransport::Enet) {
    hub_ = std::make_shared<net::MemoryTransportHub>(kind == SessionTransport::MemoryLatency3 ? 3 : 0);
  }
  for (int i = 0; i < peers; ++i) {
    const std::string name = i == 0 ? "host" : "guest" + std::to_string(i);
    std::shared_ptr<net::Transport> transport;
    if (hub_) {
      transport = std::make_shared<net::MemoryTransport>(hub_, name);
    } else {
      auto enet = std::make_shared<net::EnetTransport>();
      enet->bindAddress = "127.0.0.1";
      enet->SetPort(0);
      transport = enet;
    }
    transports_.push_back(transport);
    SessionPeerOptions options;
    options.nodes.transport = transport;
    if (configure) configure(i, options);
    peers_.push_back(std::make_unique<SessionPeer>(name, firstSeed + static_cast<std::uint64_t>(i), std::move(options)));
  }
}

SessionWorld::~SessionWorld() {
  extraSteps_.clear();
  while (!peers_.empty()) peers_.pop_back();
  for (const std::string& e : UnexpectedErrors()) ADD_FAILURE() << "Unexpected error logged: " << e;
}

std::string SessionWorld::HostAddress() const { return hub_ ? "host" : "127.0.0.1"; }

void SessionWorld::Step(int frames) {
  for (int f = 0; f < frames; ++f) {
    for (auto& peer : peers_) peer->Step(peer->frameTime);
    for (auto& step : extraSteps_) step();
  }
}

bool SessionWorld::StepUntil(const std::function<bool()>& done, int maxFrames, double realSeconds) {
  return StepUntilBounded(done, [this] { Step(); }, maxFrames, realSeconds, kind_ == SessionTransport::Enet);
}

bool SessionWorld::HostRoom() {
  Host().Do([&] { Host().Manager().StartRoom(); });
  if (auto* enet = dynamic_cast<net::EnetTransport*>(transports_[0].get())) {
    for (std::size_t i = 1; i < transports_.size(); ++i) {
      dynamic_cast<net::EnetTransport&>(*transports_[i]).SetPort(enet->Port());
    }
  }
  return StepUntil([&] { return Host().Registry().GetPlayer(0) != nullptr && !Host().Manager().HostRoutineRunning(); });
}

bool SessionWorld::Join(int guest) {
  SessionPeer& g = Guest(guest);
  g.Do([&] { g.Manager().ManualJoinRoom(HostAddress()); });
  return StepUntil([&] {
    if (g.Manager().JoinRoutineRunning() || g.Registry().GetLocalPlayer() == nullptr) return false;
    const int seats = Host().Registry().Count();
    for (auto& peer : peers_) {
      if (peer.get() != &Host() && !peer->Client().Connected()) continue;
      if (peer->Registry().Count() != seats) return false;
    }
    return true;
  });
}

bool SessionWorld::Form() {
  if (!HostRoom()) return false;
  for (int i = 1; i < PeerCount(); ++i) {
    if (!Join(i)) return false;
  }
  return true;
}

std::vector<std::string> SessionWorld::UnexpectedErrors() const { return UnexpectedCapturedErrors(capture_, expectedErrors_); }

std::size_t SessionWorld::CountLines(const std::string& text) const { return CountCapturedLines(capture_, text); }

}  // namespace testsupport
