// The session overrides and the message handlers of the network manager. Everything from a peer is
// checked first (SessionChecks); a failed check is a rate-limited line and a drop.
#include "framework/ApplicationController.h"
#include "framework/GamePlayController.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/PlayerChangedMessage.h"
#include "gameplay/links/IModeSwitchButton.h"
#include "platform/net/object/NetIdentity.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "gameplay/session/SessionChecks.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "systems/links/ISkinPreview.h"
#include "systems/links/ITeamPlayerPanelLink.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {
namespace {

using AppState = framework::ApplicationController::ApplicationState;

// Keyed per engine too: many peers may share the process.
void Refuse(const std::string& key, const std::string& text) {
  engine::Log::Limited(engine::CurrentEngine().Name() + "/session-" + key, engine::LogLevel::Warning, text);
}

framework::ApplicationController* Application() { return framework::ApplicationController::Instance(); }

bool MatchRunsOrIsRequested() {
  framework::ApplicationController* application = Application();
  return application != nullptr && (application->isInGame || application->CurrentApplicationState() == AppState::Gaming);
}

void QuitRunningMatch() {
  framework::ApplicationController* application = Application();
  if (application == nullptr || application->CurrentApplicationState() != AppState::Gaming) return;
  if (framework::GamePlayController* controller = application->GetGamePlayController()) controller->QuitGamePlay();
}

SessionLimits LimitsOf(systems::PlayerSystem* players, systems::SkillSystem* skills) {
  SessionLimits limits;
  if (players != nullptr && players->characterSkinData) {
    limits.eyeCount = static_cast<int>(players->SkinData().eyesData.size());
    limits.mouthCount = static_cast<int>(players->SkinData().mouthData.size());
  }
  limits.skillLevels = [skills](systems::SkillType type) -> std::optional<std::int32_t> {
    if (skills == nullptr) return std::nullopt;
    for (const systems::SkillStatus& status : skills->SkillStatuses()) {
      if (status.data.id == type) return status.MaxLevel();
    }
    return std::nullopt;
  };
  return limits;
}

bool KnownMode(systems::PlayerSystem* players, const std::optional<std::string>& id) {
  if (players == nullptr || !id) return false;
  for (const systems::PlayModeData& mode : players->AllPlayMode()) {
    if (mode.id == *id) return true;
  }
  return false;
}

}  // namespace

// --- overrides ---------------------------------------------------------------------------------------

void MurloNetworkManager::OnServerConnect(net::NetConnection& connection) {
  NetManager::OnServerConnect(connection);
  if (!connection.IsLocal() && MatchInProgress()) {
    engine::Log::Info("Match in progress: connection " + std::to_string(connection.connectionId) + " refused", this);
    refused_.insert(connection.connectionId);
    World().Server().Disconnect(connection);
    return;
  }
  World().Server().SendToAll(PlayerChangedMessage{});
  connection.Send(CurrentModeMessage{CurrentMode().id});
  RaiseStatus();
}

void MurloNetworkManager::OnServerDisconnect(net::NetConnection& connection) {
  const int id = connection.connectionId;
  NetManager::OnServerDisconnect(connection);
  budgets_.erase(id);
  if (refused_.erase(id) != 0) return;
  for (int& holder : connetionPlayers_) {
    if (holder == id) holder = -1;
  }
  World().Server().SendToAll(PlayerChangedMessage{});
  RaiseStatus();
}

void MurloNetworkManager::OnClientConnect(net::NetConnection& /*connection*/) {
  CreatePlayerMessage request;
  if (playerSystem != nullptr) {
    request.colorType = playerSystem->GetPlayerColor();
    if (playerSystem->characterSkinData) {
      request.eye = playerSystem->SkinData().GetEyeIndexById(playerSystem->GetPlayerEyeID());
      request.mouth = playerSystem->SkinData().GetMouthIndexById(playerSystem->GetPlayerMouthID());
    }
    request.displayName = playerSystem->GetPlayerName();
  }
  request.skillStatuses = skillSystem != nullptr ? skillSystem->GetSimpleSkillStatus() : std::vector<systems::SimpleSkillStatus>{};
  // Ready first: the host then spawns the new player to this client before it announces its skin, so
  // that the announcement finds the player here.
  World().Client().Ready();
  World().Client().Send(request);
  RefreshTeamPlayerPanel();
}

void MurloNetworkManager::OnClientDisconnect(net::NetConnection& connection) {
  NetManager::OnClientDisconnect(connection);
  // A guest whose host went mid-match would wait for it for ever: the match ends first, unscored.
  QuitRunningMatch();
  if (World().Client().LastDisconnectReason() != net::DisconnectReason::LocalStop) {
    ExitRoom([this] {
      teamPlayerPanel->RefreshView();
      RaiseStatus();
    });
  }
  RaiseStatus();
}

void MurloNetworkManager::OnStartServer() {
  NetManager::OnStartServer();
  RegisterServerHandlers();
  RaiseStatus();
  RefreshTeamPlayerPanel();
}

void MurloNetworkManager::OnStartClient() {
  NetManager::OnStartClient();
  if (NetworkObjectPool* pool = NetworkObjectPool::Instance()) pool->RegisterTemplate();
  RegisterClientHandlers();
  RaiseStatus();
}

void MurloNetworkManager::OnStopServer() {
  NetManager::OnStopServer();
  // The layer's stop runs no per-connection slot: the host's next start must find seat 0 free.
  connetionPlayers_.fill(-1);
  budgets_.clear();
  refused_.clear();
  RaiseStatus();
}

void MurloNetworkManager::OnStopClient() {
  NetManager::OnStopClient();
  RaiseStatus();
}

// --- server handlers ---------------------------------------------------------------------------------

void MurloNetworkManager::RegisterServerHandlers() {
  net::NetServer& server = World().Server();
  server.RegisterHandler<CreatePlayerMessage>(
      [this](net::NetConnection& c, const CreatePlayerMessage& m) { OnCreatePlayer(c, m); });
  server.RegisterHandler<ChangeSkinMessage>(
      [this](net::NetConnection& c, const ChangeSkinMessage& m) { OnChangeColorMessage_Server(c, m); });
  server.RegisterHandler<WishModeMessage>(
      [this](net::NetConnection& c, const WishModeMessage& m) { OnWishMode_Server(c, m); });
}

void MurloNetworkManager::OnCreatePlayer(net::NetConnection& connection, const CreatePlayerMessage& message) {
  const std::string who = std::to_string(connection.connectionId);
  if (SeatOf(connection.connectionId) >= 0 || connection.identity) {
    Refuse("create-" + who, "A second CreatePlayerMessage from connection " + who + " was ignored");
    return;
  }
  const int seat = GetCurrentEmptyPlayer();
  if (seat < 0) {
    engine::Log::Error("Joined player is more than max connection, this should not happen please check the setting", this);
    if (!connection.IsLocal()) World().Server().Disconnect(connection);
    return;
  }
  const CreatePlayerMessage checked = SessionChecks::CheckCreatePlayer(message, LimitsOf(playerSystem, skillSystem));
  engine::Node* node = MakePlayerObject();
  auto* player = node->GetComponent<PlayerController>();
  const systems::ColorType colour = GetCurrentAvailableColor(seat, checked.colorType, CurrentMode());
  player->SetPlayerInfo(seat, false, colour, checked.eye, checked.mouth, checked.displayName.value_or(""),
                        checked.skillStatuses.value_or(std::vector<systems::SimpleSkillStatus>{}));
  player->SetupPlayer();
  World().Server().SetConnectionPlayer(connection, *node);
  player->RegisterInRegistry();
  connetionPlayers_[static_cast<std::size_t>(seat)] = connection.connectionId;
  World().Server().SendToAll(ChangeSkinMessage{seat, colour, checked.eye, checked.mouth});
  World().Server().SendToAll(PlayerChangedMessage{});
}

void MurloNetworkManager::OnChangeColorMessage_Server(net::NetConnection& connection, const ChangeSkinMessage& message) {
  if (!TakeBudget(connection.connectionId)) return;
  const std::string who = std::to_string(connection.connectionId);
  const int seat = SeatOf(connection.connectionId);
  PlayerController* player = runtimePlayerSystem != nullptr && seat >= 0 ? runtimePlayerSystem->GetPlayer(seat) : nullptr;
  const systems::ColorType held = player != nullptr ? player->skin_color.Get() : systems::ColorType::NoColor;
  const auto checked = SessionChecks::CheckGuestSkin(message, seat, held, LimitsOf(playerSystem, skillSystem));
  if (!checked || player == nullptr) {
    Refuse("skin-" + who, "ChangeSkinMessage from connection " + who + " refused (seat " +
                              std::to_string(message.playerIndex) + ")");
    return;
  }
  ChangeNetworkPlayerSkin(checked->playerIndex, checked->color, checked->eye, checked->mouth);
  World().Server().SendToAll(*checked);
}

void MurloNetworkManager::OnWishMode_Server(net::NetConnection& connection, const WishModeMessage& message) {
  if (!TakeBudget(connection.connectionId)) return;
  const std::string who = std::to_string(connection.connectionId);
  const int seat = SeatOf(connection.connectionId);
  if (seat < 0 || message.playerIndex != seat || !KnownMode(playerSystem, message.modeId)) {
    Refuse("wish-" + who, "WishModeMessage from connection " + who + " refused");
    return;
  }
  ShowModeWish(*message.modeId, seat);
  World().Server().SendToAll(message);
}

// --- client handlers ---------------------------------------------------------------------------------

void MurloNetworkManager::RegisterClientHandlers() {
  net::NetClient& client = World().Client();
  client.RegisterHandler<GameStartMessage>([this](const GameStartMessage& m) {
    systems::SongStatus* song =
        backgroundMusicSystem != nullptr && m.songId ? backgroundMusicSystem->GetSongStatus(*m.songId) : nullptr;
    if (song == nullptr) {
      engine::Log::Error("GameStartMessage names a song this device does not have: " + m.songId.value_or("(none)"), this);
      if (!World().Server().Active()) ExitRoom();
      return;
    }
    if (gamePlayData != nullptr) gamePlayData->currentSong = song->data;
    if (framework::ApplicationController* application = Application()) application->StartGame();
  });
  client.RegisterHandler<GameCompleteMessage>([this](const GameCompleteMessage&) {
    if (!MatchRunsOrIsRequested()) return;
    if (gamePlayData != nullptr) gamePlayData->clientGamePlay = false;
  });
  client.RegisterHandler<GameLeaveMessage>([](const GameLeaveMessage&) {
    if (MatchRunsOrIsRequested()) QuitRunningMatch();
  });
  client.RegisterHandler<CleanUpMessage>([this](const CleanUpMessage&) {
    if (World().Server().Active() || !MatchRunsOrIsRequested()) return;
    if (gamePlayData != nullptr) gamePlayData->DoCleanUp();
  });
  client.RegisterHandler<ScoreMessage>([this](const ScoreMessage& m) {
    if (groundBlockController == nullptr) return;
    groundBlockController->groundScore.GetServerScore(
        {m.yellowScore, m.blueScore, m.greenScore, m.pinkScore, m.purpleScore});
  });
  client.RegisterHandler<HitGroundMessage>([this](const HitGroundMessage& m) {
    if (!SessionChecks::CheckHitGround(m)) {
      Refuse("hit", "HitGroundMessage refused: colour " + std::to_string(static_cast<int>(m.color)) + ", layer " +
                        std::to_string(static_cast<int>(m.layer)));
      return;
    }
    if (groundBlockController != nullptr) groundBlockController->DoHitGroundImpl(m.x, m.y, m.playerIndex, m.color, m.layer);
  });
  client.RegisterHandler<ChangeSkinMessage>([this](const ChangeSkinMessage& m) {
    if (runtimePlayerSystem == nullptr) return;
    if (!SessionChecks::CheckHostSkin(m, LimitsOf(playerSystem, skillSystem))) {
      Refuse("host-skin", "ChangeSkinMessage from the host refused (seat " + std::to_string(m.playerIndex) + ")");
      return;
    }
    PlayerController* local = runtimePlayerSystem->GetLocalPlayer();
    if (local != nullptr && local->playerIndex.Get() == m.playerIndex) playerViewImage->SetPreviewSkin(m.mouth, m.eye, m.color);
    ChangeNetworkPlayerSkin(m.playerIndex, m.color, m.eye, m.mouth);
    RefreshTeamPlayerPanel();
  });
  client.RegisterHandler<PlayerChangedMessage>([this](const PlayerChangedMessage&) { RefreshTeamPlayerPanel(); });
  client.RegisterHandler<CurrentModeMessage>([this](const CurrentModeMessage& m) {
    if (!World().Server().Active() && playerSystem != nullptr) playerSystem->SetPlayMode(m.modeId.value_or(""));
    modeSwitchButton->RefreshView();
  });
  client.RegisterHandler<WishModeMessage>([this](const WishModeMessage& m) {
    if (!SessionChecks::IsSeat(m.playerIndex) || !KnownMode(playerSystem, m.modeId)) {
      Refuse("host-wish", "WishModeMessage from the host refused");
      return;
    }
    ShowModeWish(*m.modeId, m.playerIndex);
  });
}

}  // namespace gameplay
