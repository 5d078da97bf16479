#pragma once
// The players of the current session on this peer: by seat, the local player, the computer players and
// the players grouped by colour; the colour questions of the seat rules and the start circle.
//
// Order: the registry keeps insertion order. A seat registered again keeps its place, a removal closes
// the gap, a new seat goes to the end. Colours, team indexes and start positions read this order.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/ComponentLifeCycle.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "systems/enums/ColorType.h"
#include "systems/player/PlayModeData.h"

namespace render {
class RenderTarget;
}

namespace systems {
class ITeamPlayerPanelLink;
class PlayerSystem;
}  // namespace systems

namespace gameplay {

class IWelcomePlayerView;
class PlayerCamera;
class PlayerController;

class RuntimePlayerSystem : public engine::Cloneable<RuntimePlayerSystem, framework::ComponentLifeCycle> {
 public:
  using ColorType = systems::ColorType;
  // Colour groups in their order (see GetPlayersGrouped).
  using Groups = std::vector<std::pair<ColorType, std::vector<PlayerController*>>>;

  RuntimePlayerSystem();
  RuntimePlayerSystem(const RuntimePlayerSystem& other);

  float generatePlayerRadius = 3.5f;
  float offectScale = 35.0f;

  // Injected; the seams fall back to their null versions.
  systems::PlayerSystem* playerSystem = nullptr;
  systems::ITeamPlayerPanelLink* teamPlayerPanel;
  IWelcomePlayerView* welcomePlayerView;

  void InjectMembers(framework::Injector& inject) override;
  void Init() override {}

  // Registration
  void RegisterPlayer(int playerIndex, PlayerController* player);
  void UnRegisterPlayer(int playerIndex);
  void RefreshUI();

  // Lookups
  PlayerController* GetPlayer(int playerIndex) const;
  PlayerController* GetLocalPlayer() const;
  int CurrentLocalPlayerIndex() const;
  std::vector<PlayerController*> GetCurrentPlayers() const;
  std::vector<PlayerController*> GetAIPlayers() const;
  bool IsAllLoadingComplete() const;
  bool IsAllReady() const;
  Groups GetPlayersGrouped(int count = -1) const;
  std::vector<ColorType> CurrentInUseColor() const;
  PlayerController* GetNearestPlayer(engine::Vec3 position) const;
  int GetTeamIndexByColor(ColorType color) const;
  bool IsTeamFull(ColorType color, const systems::PlayModeData& mode) const;
  std::vector<ColorType> GetLeftColor() const;
  std::vector<ColorType> GetOrderedLeftColor() const;
  std::vector<ColorType> GetComAvailableColors(const systems::PlayModeData& mode) const;
  engine::Vec3 GetPlayerInitPosition(float height, int indexInTeam, ColorType color, int totalPlayer,
                                     int playerPerTeam) const;

  // Portraits, one camera and one 256 x 256 texture per seat, made on first request and kept. The
  // camera is aimed at the given player on every call, so a seat's newer player object is filmed.
  static constexpr int kPortraitSize = 256;
  PlayerCamera* GetPlayerCamera(PlayerController* player);
  std::shared_ptr<render::RenderTarget> GetRenderTexture(PlayerController* player);

  // The arena camera (the rig's first virtual camera).
  void SetFocusToLocalPlayer();
  void SetPlayerFocus(int playerIndex, bool setNoFocusIfNotFound);

  // Kept for completeness; nothing in the game calls them.
  PlayerController* FindRandomOutSideCameraPlayer() const;
  PlayerController* FindRandomPlayer() const;
  void DestoryAllPlayer();

  int Count() const { return static_cast<int>(players_.size()); }

 protected:
  void OnCreate() override;

 private:
  // Live entries in order; entries whose object is gone are skipped by every lookup.
  std::vector<std::pair<int, PlayerController*>> Live() const;
  ColorType SeatZeroColor() const;

  std::vector<std::pair<int, engine::Ref<PlayerController>>> players_;
  std::map<int, engine::Ref<PlayerCamera>> playerCameras;
  std::map<int, std::shared_ptr<render::RenderTarget>> playerRenderTextures;
};

}  // namespace gameplay
