#pragma once
// The game's network manager: the six seats of a session, the colour of every player, the players of
// humans (on each client's request) and of computer players, and the three routines of the team room
// (host, join by code, leave). Its session overrides and message handlers live in
// MurloNetworkManagerHandlers.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/IInjectable.h"
#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/WishModeMessage.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/net/session/NetManager.h"
#include "relay/protocol/Room.h"
#include "systems/enums/ColorType.h"
#include "systems/player/PlayModeData.h"

namespace relay {
class VantorTransport;
}

namespace systems {
class BackgroundMusicSystem;
class ISkinPreview;
class ITeamPlayerPanelLink;
class PlayerSystem;
class SkillSystem;
}  // namespace systems

namespace gameplay {

class GroundBlockController;
class IModeSwitchButton;
class IPageLink;
class MainGamePlayData;
class PlayerController;
class RuntimePlayerSystem;

class MurloNetworkManager : public engine::Cloneable<MurloNetworkManager, net::NetManager>, public framework::IInjectable {
 public:
  enum class NetworkStatus { Single = 0, Host = 1, Guest = 2 };
  using Action = std::function<void()>;

  static constexpr int kSeats = 6;
  static constexpr double kRoutineSeconds = 5.0;
  // Skin and mode messages a guest may send per second; each is forwarded to every peer.
  static constexpr int kGuestMessagesPerSecond = 10;
  static constexpr const char* kLoading = "Loading";

  MurloNetworkManager();
  MurloNetworkManager(const MurloNetworkManager& other);

  // Injected.
  systems::PlayerSystem* playerSystem = nullptr;
  MainGamePlayData* gamePlayData = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  systems::BackgroundMusicSystem* backgroundMusicSystem = nullptr;
  GroundBlockController* groundBlockController = nullptr;
  systems::SkillSystem* skillSystem = nullptr;
  systems::ISkinPreview* playerViewImage;
  systems::ITeamPlayerPanelLink* teamPlayerPanel;
  IModeSwitchButton* modeSwitchButton;
  IPageLink* pageLink;

  void InjectMembers(framework::Injector& inject) override;

  // Per engine.
  static engine::Signal<>& OnNetworkStatusChanged();
  static bool& isAutoStartServer();
  // The current engine's manager, or null.
  static MurloNetworkManager* Current();

  static NetworkStatus CurrentNetworkStatus();
  static bool IsInTeamMode();

  // The active transport as the relay transport; none over other transports.
  relay::VantorTransport* vantorTransport() const;
  std::string GetRoomName() const;
  // The hosted room's code; empty unless this device hosts.
  std::string GetRoomCode() const;
  std::vector<relay::Room> GetCurrentServers() const;
  void RefreshDiscovery();

  void StartRoom(Action onComplete = {});
  void ManualJoinRoom(const std::string& roomCode, Action onComplete = {});
  void JoinRoom(const relay::Room& room, Action onComplete = {});
  void ExitRoom(Action onComplete = {});
  bool HostRoutineRunning() const { return serverBusy_; }
  bool JoinRoutineRunning() const { return joinBusy_; }
  bool ExitRoutineRunning() const { return exitBusy_; }

  // The match's own local host: unlisted on the relay; isAutoStartServer is set until StopMatchHost.
  void StartMatchHost();
  void StopMatchHost();

  // Seats no connection and no registered computer player holds, ascending.
  std::vector<int> GetAllEmptySlot() const;
  // The connection holding a seat, -1 when none.
  int SeatConnection(int seat) const { return seat >= 0 && seat < kSeats ? connetionPlayers_[seat] : -1; }
  // The seat a connection holds, -1 when none.
  int SeatOf(int connectionId) const;
  PlayerController* CreateAIPlayer(int seat);
  void RefreshAllPlayerColor();
  systems::ColorType GetCurrentAvailableColor(int seat, systems::ColorType preferColor,
                                              const systems::PlayModeData& playMode);
  systems::ColorType GetComAvailableColor(int seat, const systems::PlayModeData& playMode) const;
  void ChangeNetworkPlayerSkin(int seat, systems::ColorType colour, int eye, int mouth);
  void RefreshTeamPlayerPanel();
  void ShowModeWish(const std::string& modeId, int seat);

 protected:
  void OnCreate() override;

  void OnServerConnect(net::NetConnection& connection) override;
  void OnServerDisconnect(net::NetConnection& connection) override;
  void OnClientConnect(net::NetConnection& connection) override;
  void OnClientDisconnect(net::NetConnection& connection) override;
  void OnStartServer() override;
  void OnStartClient() override;
  void OnStopServer() override;
  void OnStopClient() override;

 private:
  struct Budget {
    double windowStart = -1.0;
    int used = 0;
  };

  // Starts one of the three routines on RoutineManager unless it runs already.
  void Launch(bool& busy, engine::RoutineHandle& handle, engine::Routine routine);
  engine::Routine HostRoutine(Action onComplete);
  engine::Routine JoinRoutine(std::string roomCode, Action onComplete);
  engine::Routine ExitRoutine(Action onComplete);
  void StartHostNow();
  bool MatchInProgress() const;
  systems::PlayModeData CurrentMode() const;
  engine::Node* MakePlayerObject() const;
  int GetCurrentEmptyPlayer() const;
  bool SeatHeldByComputer(int seat) const;
  bool TakeBudget(int connectionId);
  void RaiseStatus();
  void RegisterServerHandlers();
  void RegisterClientHandlers();

  // Server handlers
  void OnCreatePlayer(net::NetConnection& connection, const CreatePlayerMessage& message);
  void OnChangeColorMessage_Server(net::NetConnection& connection, const ChangeSkinMessage& message);
  void OnWishMode_Server(net::NetConnection& connection, const WishModeMessage& message);

  std::array<int, kSeats> connetionPlayers_;
  // Connections refused at arrival: their disconnect is not a session change.
  std::set<int> refused_;
  std::map<int, Budget> budgets_;
  engine::RoutineHandle exitTeamRoutine;
  engine::RoutineHandle serverRoutine;
  engine::RoutineHandle manualClientRoutine;
  bool serverBusy_ = false;
  bool joinBusy_ = false;
  bool exitBusy_ = false;
};

}  // namespace gameplay
