#include "gameplay/session/MurloNetworkManager.h"

#include <algorithm>

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/links/IModeSwitchButton.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/NullModeSwitchButton.h"
#include "gameplay/links/NullPageLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "relay/VantorTransport.h"
#include "systems/links/ISkinPreview.h"
#include "systems/links/ITeamPlayerPanelLink.h"
#include "systems/links/NullTeamPlayerPanelLink.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "utility/singleton/RoutineManager.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {
namespace {

struct SessionStatics {
  engine::Signal<> statusChanged;
  bool autoStartServer = false;
};
engine::EngineLocal<SessionStatics> statics;

constexpr engine::Vec3 kParking{10000.0f, 50.0f, 10000.0f};

// Clears a routine's busy flag when its frame ends, whatever the path (end, stop, exception).
class BusyFlag {
 public:
  BusyFlag(MurloNetworkManager* owner, bool* flag) : owner_(owner), flag_(flag) {}
  ~BusyFlag() {
    if (owner_) *flag_ = false;
  }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  engine::Ref<MurloNetworkManager> owner_;
  bool* flag_;
};

net::NetWorld* CurrentWorld() { return net::NetWorld::Find(engine::CurrentEngine()); }

}  // namespace

MurloNetworkManager::MurloNetworkManager()
    : playerViewImage(&systems::NullSkinPreview::Instance()),
      teamPlayerPanel(&systems::NullTeamPlayerPanelLink::Instance()),
      modeSwitchButton(&NullModeSwitchButton::Instance()),
      pageLink(&NullPageLink::Instance()) {
  connetionPlayers_.fill(-1);
}

MurloNetworkManager::MurloNetworkManager(const MurloNetworkManager& other) : Cloneable(other) {
  playerViewImage = &systems::NullSkinPreview::Instance();
  teamPlayerPanel = &systems::NullTeamPlayerPanelLink::Instance();
  modeSwitchButton = &NullModeSwitchButton::Instance();
  pageLink = &NullPageLink::Instance();
  connetionPlayers_.fill(-1);
}

void MurloNetworkManager::InjectMembers(framework::Injector& inject) {
  inject(playerSystem);
  inject(gamePlayData);
  inject(runtimePlayerSystem);
  inject(backgroundMusicSystem);
  inject(groundBlockController);
  inject(skillSystem);
  inject(playerViewImage);
  inject(teamPlayerPanel);
  inject(modeSwitchButton);
  inject(pageLink);
}

engine::Signal<>& MurloNetworkManager::OnNetworkStatusChanged() { return statics->statusChanged; }
bool& MurloNetworkManager::isAutoStartServer() { return statics->autoStartServer; }

MurloNetworkManager* MurloNetworkManager::Current() {
  net::NetWorld* world = CurrentWorld();
  return world != nullptr ? dynamic_cast<MurloNetworkManager*>(world->Manager()) : nullptr;
}

MurloNetworkManager::NetworkStatus MurloNetworkManager::CurrentNetworkStatus() {
  net::NetWorld* world = CurrentWorld();
  if (world == nullptr) return NetworkStatus::Single;
  if (world->Server().Active()) return NetworkStatus::Host;
  if (world->Client().Active()) return NetworkStatus::Guest;
  return NetworkStatus::Single;
}

bool MurloNetworkManager::IsInTeamMode() {
  net::NetWorld* world = CurrentWorld();
  if (world == nullptr) return false;
  if (world->Server().Active()) return world->Server().ConnectionCount() > 1;
  return world->Client().Active();
}

void MurloNetworkManager::OnCreate() {
  maxConnections = kSeats;
  if (relay::VantorTransport* relayTransport = vantorTransport()) {
    relayTransport->maxServerPlayers = kSeats;
    relayTransport->serverName = GetRoomName();
  }
  NetManager::OnCreate();
}

relay::VantorTransport* MurloNetworkManager::vantorTransport() const {
  if (net::NetWorld* world = net::NetWorld::Find(*OwnerEngine())) {
    if (net::Transport* active = world->ActiveTransport()) return dynamic_cast<relay::VantorTransport*>(active);
  }
  return dynamic_cast<relay::VantorTransport*>(transport.get());
}

std::string MurloNetworkManager::GetRoomName() const {
  return (playerSystem != nullptr ? playerSystem->GetPlayerName() : std::string()) + "'s Room";
}

std::string MurloNetworkManager::GetRoomCode() const {
  relay::VantorTransport* relayTransport = vantorTransport();
  if (relayTransport == nullptr || !World().Server().Active()) return "";
  return relayTransport->serverId;
}

std::vector<relay::Room> MurloNetworkManager::GetCurrentServers() const {
  relay::VantorTransport* relayTransport = vantorTransport();
  return relayTransport != nullptr ? relayTransport->relayServerList : std::vector<relay::Room>{};
}

void MurloNetworkManager::RefreshDiscovery() {
  if (relay::VantorTransport* relayTransport = vantorTransport()) relayTransport->RequestServerList(relay::VTRRegions::Any);
}

systems::PlayModeData MurloNetworkManager::CurrentMode() const {
  return playerSystem != nullptr ? playerSystem->GetCurrentPlayMode() : systems::PlayModeData{};
}

void MurloNetworkManager::RaiseStatus() { OnNetworkStatusChanged().Raise(); }

// --- hosting, joining, leaving -----------------------------------------------------------------------

void MurloNetworkManager::StartHostNow() {
  if (relay::VantorTransport* relayTransport = vantorTransport()) {
    relayTransport->maxServerPlayers = kSeats;
    relayTransport->serverName = GetRoomName();
  }
  StartHost();
}

void MurloNetworkManager::StartRoom(Action onComplete) {
  if (!World().Server().Active() && World().Client().Active()) {
    engine::Log::Warning("StartRoom refused: this device is in another room", this);
    return;
  }
  if (relay::VantorTransport* relayTransport = vantorTransport()) relayTransport->isPublicServer = true;
  Launch(serverBusy_, serverRoutine, HostRoutine(std::move(onComplete)));
}

void MurloNetworkManager::Launch(bool& busy, engine::RoutineHandle& handle, engine::Routine routine) {
  // A routine that is not started never runs: its busy flag is not touched then.
  if (busy) return;
  utility::RoutineManager* host = utility::RoutineManager::Instance();
  if (host == nullptr) return;
  busy = true;
  handle = host->StartRoutine(std::move(routine), this);
}

engine::Routine MurloNetworkManager::HostRoutine(Action onComplete) {
  BusyFlag busy(this, &serverBusy_);
  co_await pageLink->ShowOverlay(kLoading);
  if (!World().Server().Active()) StartHostNow();
  double remaining = kRoutineSeconds;
  while (true) {
    remaining -= utility::GlobalTimer::deltaTime();
    if (World().Client().Connected()) break;
    co_await engine::NextFrame{};
    if (!(remaining > 0.0 || World().Client().Connecting())) break;
  }
  co_await pageLink->LeaveOverlay(kLoading);
  if (World().Client().Connected() && onComplete) onComplete();
}

void MurloNetworkManager::ManualJoinRoom(const std::string& roomCode, Action onComplete) {
  if (World().Server().Active()) {
    engine::Log::Warning("ManualJoinRoom refused: this device hosts a room", this);
    return;
  }
  Launch(joinBusy_, manualClientRoutine, JoinRoutine(roomCode, std::move(onComplete)));
}

void MurloNetworkManager::JoinRoom(const relay::Room& room, Action onComplete) {
  ManualJoinRoom(room.serverId, std::move(onComplete));
}

engine::Routine MurloNetworkManager::JoinRoutine(std::string roomCode, Action onComplete) {
  BusyFlag busy(this, &joinBusy_);
  co_await pageLink->ShowOverlay(kLoading);
  networkAddress = roomCode;
  StartClient();
  double remaining = kRoutineSeconds;
  do {
    remaining -= utility::GlobalTimer::deltaTime();
    if (World().Client().Connected()) break;
    co_await engine::NextFrame{};
  } while (World().Client().Connecting() && remaining > 0.0);
  // A join that never answered is given up, so that it cannot connect behind the player's back later.
  if (World().Client().Connecting()) StopClient();
  co_await pageLink->LeaveOverlay(kLoading);
  if (World().Client().Connected() && onComplete) onComplete();
}

void MurloNetworkManager::ExitRoom(Action onComplete) {
  if (relay::VantorTransport* relayTransport = vantorTransport()) relayTransport->isPublicServer = false;
  Launch(exitBusy_, exitTeamRoutine, ExitRoutine(std::move(onComplete)));
}

engine::Routine MurloNetworkManager::ExitRoutine(Action onComplete) {
  BusyFlag busy(this, &exitBusy_);
  co_await pageLink->ShowOverlay(kLoading);
  net::NetWorld& world = World();
  if (world.Server().Active()) {
    StopHost();
    co_await engine::WaitWhile([&world] { return world.Server().Active(); });
  } else {
    if (world.Client().Active()) StopClient();
    co_await engine::WaitWhile([&world] { return world.Client().Active(); });
  }
  co_await pageLink->LeaveOverlay(kLoading);
  if (onComplete) onComplete();
}

void MurloNetworkManager::StartMatchHost() {
  isAutoStartServer() = true;
  relay::VantorTransport* relayTransport = vantorTransport();
  const bool wasPublic = relayTransport != nullptr && relayTransport->isPublicServer;
  if (relayTransport != nullptr) relayTransport->isPublicServer = false;
  StartHostNow();
  if (relayTransport != nullptr) relayTransport->isPublicServer = wasPublic;
}

void MurloNetworkManager::StopMatchHost() {
  StopHost();
  isAutoStartServer() = false;
}

// --- seats and colours -------------------------------------------------------------------------------

int MurloNetworkManager::SeatOf(int connectionId) const {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (connetionPlayers_[seat] == connectionId) return seat;
  }
  return -1;
}

bool MurloNetworkManager::SeatHeldByComputer(int seat) const {
  if (runtimePlayerSystem == nullptr) return false;
  PlayerController* player = runtimePlayerSystem->GetPlayer(seat);
  return player != nullptr && player->isAI;
}

int MurloNetworkManager::GetCurrentEmptyPlayer() const {
  for (int seat = 0; seat < kSeats; ++seat) {
    if (connetionPlayers_[seat] < 0 && !SeatHeldByComputer(seat)) return seat;
  }
  return -1;
}

std::vector<int> MurloNetworkManager::GetAllEmptySlot() const {
  std::vector<int> seats;
  for (int seat = 0; seat < kSeats; ++seat) {
    if (connetionPlayers_[seat] < 0 && !SeatHeldByComputer(seat)) seats.push_back(seat);
  }
  return seats;
}

engine::Node* MurloNetworkManager::MakePlayerObject() const {
  if (!playerTemplate) throw engine::Error("MurloNetworkManager has no player template");
  return engine::Instantiate(playerTemplate->Root(), kParking, engine::Quat::Identity());
}

systems::ColorType MurloNetworkManager::GetCurrentAvailableColor(int seat, systems::ColorType preferColor,
                                                                 const systems::PlayModeData& playMode) {
  using systems::ColorType;
  if (seat == 0) {
    if (preferColor != ColorType::NoColor) return preferColor;
    if (playerSystem != nullptr) playerSystem->ApplySkin("", "", ColorType::Yellow);
    return ColorType::Yellow;
  }
  if (runtimePlayerSystem == nullptr || playMode.players <= 0) return ColorType::NoColor;
  const std::vector<ColorType> left = runtimePlayerSystem->GetLeftColor();
  const PlayerController* seatZero = runtimePlayerSystem->GetPlayer(0);
  const auto teamColour = [&](int k) {
    if (k == 0) return seatZero->skin_color.Get();
    return k - 1 < static_cast<int>(left.size()) ? left[static_cast<std::size_t>(k - 1)] : ColorType::NoColor;
  };
  const int t = seat / playMode.players;
  if (t >= playMode.teams || teamColour(t) == ColorType::NoColor) return ColorType::NoColor;
  for (int k = t; k < playMode.teams; ++k) {
    const ColorType colour = teamColour(k);
    if (!runtimePlayerSystem->IsTeamFull(colour, playMode)) return colour;
  }
  return ColorType::NoColor;
}

systems::ColorType MurloNetworkManager::GetComAvailableColor(int /*seat*/, const systems::PlayModeData& playMode) const {
  if (runtimePlayerSystem == nullptr) return systems::ColorType::Yellow;
  const auto colours = runtimePlayerSystem->GetComAvailableColors(playMode);
  return colours.empty() ? systems::ColorType::Yellow : colours.front();
}

void MurloNetworkManager::RefreshAllPlayerColor() {
  if (runtimePlayerSystem == nullptr || !World().Server().Active()) return;
  const systems::PlayModeData mode = CurrentMode();
  for (PlayerController* player : runtimePlayerSystem->GetCurrentPlayers()) {
    const int seat = player->playerIndex.Get();
    const systems::ColorType colour = GetCurrentAvailableColor(seat, player->skin_color.Get(), mode);
    World().Server().SendToAll(ChangeSkinMessage{seat, colour, player->skin_Eyes.Get(), player->skin_Mouth.Get()});
  }
}

void MurloNetworkManager::ChangeNetworkPlayerSkin(int seat, systems::ColorType colour, int eye, int mouth) {
  PlayerController* player = runtimePlayerSystem != nullptr ? runtimePlayerSystem->GetPlayer(seat) : nullptr;
  if (player == nullptr) {
    engine::Log::Error("No player found at " + std::to_string(seat), this);
    return;
  }
  player->SetSkin(colour, eye, mouth);
  player->RefreshSkin();
}

void MurloNetworkManager::RefreshTeamPlayerPanel() { teamPlayerPanel->RefreshPlayerListView(); }

void MurloNetworkManager::ShowModeWish(const std::string& modeId, int seat) {
  if (playerSystem == nullptr) return;
  for (const systems::PlayModeData& mode : playerSystem->AllPlayMode()) {
    if (mode.id == modeId) {
      teamPlayerPanel->ShowModeWish(seat, mode.icon);
      return;
    }
  }
}

PlayerController* MurloNetworkManager::CreateAIPlayer(int seat) {
  if (!World().Server().Active()) {
    engine::Log::Warning("CreateAIPlayer needs an active host", this);
    return nullptr;
  }
  engine::Node* node = MakePlayerObject();
  auto* player = node->GetComponent<PlayerController>();
  std::string name;
  int eye = 0;
  int mouth = 0;
  if (playerSystem != nullptr) {
    name = playerSystem->GetRandomName();
    eye = playerSystem->SkinData().GetRandomEye();
    mouth = playerSystem->SkinData().GetRandomMouth();
  }
  const systems::PlayModeData mode = CurrentMode();
  const systems::ColorType colour = GetComAvailableColor(seat, mode);
  const auto skills = skillSystem != nullptr ? skillSystem->GetComSimpleSkillStatuses() : std::vector<systems::SimpleSkillStatus>{};
  player->SetPlayerInfo(seat, true, colour, eye, mouth, name, skills);
  player->SetupPlayer();
  net::NetConnection* local = World().Server().LocalConnection();
  if (local == nullptr || !World().Server().Spawn(*node, *local)) {
    engine::Log::Error("CreateAIPlayer: the player could not be spawned", this);
    engine::Destroy(node);
    return nullptr;
  }
  player->RegisterInRegistry();
  return player;
}

bool MurloNetworkManager::MatchInProgress() const {
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr) return false;
  return application->isInGame ||
         application->CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
}

bool MurloNetworkManager::TakeBudget(int connectionId) {
  if (connectionId == 0) return true;
  const double now = World().Now();
  Budget& budget = budgets_[connectionId];
  if (budget.windowStart < 0.0 || now - budget.windowStart >= 1.0) {
    budget.windowStart = now;
    budget.used = 0;
  }
  if (budget.used >= kGuestMessagesPerSecond) {
    engine::Log::Limited(OwnerEngine()->Name() + "/guest-budget-" + std::to_string(connectionId), engine::LogLevel::Warning,
                         "Connection " + std::to_string(connectionId) +
                             " sends skin and mode messages faster than allowed; the excess is dropped",
                         this);
    return false;
  }
  ++budget.used;
  return true;
}

}  // namespace gameplay
