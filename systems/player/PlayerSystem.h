#pragma once
// The local player's profile (name, colour, eyes, mouth, skill), the unlock state of every face skin,
// and the play modes with the current one. Every change of the profile or of an unlock is saved at
// once; a change of skin or mode is announced through the network seam when a session runs.
#include <optional>
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "platform/engine/core/Ref.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/SkillType.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/EyeStatus.h"
#include "systems/player/MouthStatus.h"
#include "systems/player/PlayModeData.h"
#include "systems/player/PlayerStatus.h"
#include "systems/player/PlayerSystemContent.h"
#include "systems/player/SkinStatus.h"

namespace systems {

class CurrencySystem;
class ILocalPlayerLink;
class INetworkPlayLink;
class ISkinPreview;
class ITeamPlayerPanelLink;
class SkillSystem;

class PlayerSystem : public engine::Cloneable<PlayerSystem, framework::AssetLifeCycle> {
 public:
  using PlayModeData = systems::PlayModeData;
  using BallSetting = systems::BallSetting;

  PlayerSystem();
  explicit PlayerSystem(const PlayerSystemContent& content);
  // Copies the editor data only.
  PlayerSystem(const PlayerSystem& other);

  // Editor data.
  TemplateRef CameraTemplate;
  engine::Ref<CharacterSkinData> characterSkinData;
  // Computer-player names.
  std::vector<std::string> names;
  std::vector<SpriteRef> flagIcon;  // not read
  std::vector<PlayModeData> playMode;

  // Injected; the seams fall back to their null implementations.
  SkillSystem* skillSystem = nullptr;
  CurrencySystem* currencySystem = nullptr;
  ILocalPlayerLink* localPlayer;
  ISkinPreview* playerViewImage;
  INetworkPlayLink* network;
  ITeamPlayerPanelLink* teamPlayerPanel;

  void InjectMembers(framework::Injector& inject) override;
  // Loads the profile (its name cleaned by PlayerNameRules, with a warning when that changes it) and every
  // skin status, saves the profile (so a first start stores its new name) and makes the first play mode
  // current. Fails for an empty mode table.
  void Init() override;

  // Profile
  const PlayerStatus& GetPlayerStatus() const { return _playerStatus; }
  const std::string& GetPlayerName() const { return _playerStatus.playerName; }
  ColorType GetPlayerColor() const { return _playerStatus.color; }
  const std::string& GetPlayerEyeID() const { return _playerStatus.eyeId; }
  const std::string& GetPlayerMouthID() const { return _playerStatus.mouthId; }
  int GetPlayerEyeIDInt() const;
  int GetPlayerMouthIDInt() const;
  // Stores the name cleaned by PlayerNameRules and saves; answers what was stored.
  std::string ChangePlayerName(const std::string& name);
  // Stores the skill once its status is found (GetSkill throws for a skill without one) and saves.
  void ApplySkill(SkillType type);
  // Empty ids and no colour keep the stored ones. Saves, then applies the skin to the local player and
  // the preview, and sends it to the server while a client runs. A colour outside NoColor..Purple is
  // refused with a warning and the stored colour kept.
  void ApplySkin(const std::string& eye, const std::string& mouth, std::optional<ColorType> colour);

  // Face skins, in skin-table order; valid while this system lives.
  std::vector<EyeStatus>& GetEyeStatuses() { return _eyeStatuses; }
  std::vector<MouthStatus>& GetMouthStatuses() { return _mouthStatuses; }
  // The one status of the mouths and eyes with that id; none when there is none; two fail.
  SkinStatus* GetSkinStatus(const std::string& id);
  bool IsAllSkinUnlocked() const;
  // A locked skin's id, from the locked mouths then the locked eyes, uniformly; empty when none.
  std::string GetRandomOneNotUnlockSkin();

  // A computer player's name, uniformly; empty without names.
  std::string GetRandomName() const;

  // Play modes
  const std::vector<PlayModeData>& AllPlayMode() const { return playMode; }
  PlayModeData GetCurrentPlayMode() const { return currentPlayMode; }
  // The same without a copy, for per-hit reads.
  const PlayModeData& CurrentPlayMode() const { return currentPlayMode; }
  // Refuses an unknown id with the logged error "No match playmode found"; two modes with one id fail.
  // While the server runs: send the mode to all, recolour when more than one connection, then the panel.
  void SetPlayMode(const std::string& id);

  const CharacterSkinData& SkinData() const;

 private:
  void Attach(SkinStatus& status);

  PlayerStatus _playerStatus;
  std::vector<EyeStatus> _eyeStatuses;
  std::vector<MouthStatus> _mouthStatuses;
  PlayModeData currentPlayMode;
};

}  // namespace systems
