#include "systems/player/PlayerSystem.h"

#include "framework/Injector.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/prefs/CEscape.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/ILocalPlayerLink.h"
#include "systems/links/INetworkPlayLink.h"
#include "systems/links/ISkinPreview.h"
#include "systems/links/ITeamPlayerPanelLink.h"
#include "systems/links/NullLocalPlayerLink.h"
#include "systems/links/NullNetworkPlayLink.h"
#include "systems/links/NullSkinPreview.h"
#include "systems/links/NullTeamPlayerPanelLink.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/player/PlayerNameRules.h"
#include "systems/skill/SkillSystem.h"

namespace systems {
namespace {

// The result is used as an index in [0, count), so callers rule out an empty list first.
int Draw(std::size_t count) { return engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(count)); }

}  // namespace

PlayerSystem::PlayerSystem()
    : localPlayer(&NullLocalPlayerLink::Instance()),
      playerViewImage(&NullSkinPreview::Instance()),
      network(&NullNetworkPlayLink::Instance()),
      teamPlayerPanel(&NullTeamPlayerPanelLink::Instance()) {}

PlayerSystem::PlayerSystem(const PlayerSystemContent& content) : PlayerSystem() {
  CameraTemplate = content.CameraTemplate;
  characterSkinData = content.characterSkinData;
  names = content.names;
  flagIcon = content.flagIcon;
  playMode = content.playMode;
}

// The copy gets no profile, skin statuses, current mode or injected systems from the source: its
// links are the null ones again, its profile is a fresh default with a newly drawn name, and it
// needs its own injection and Init. The source's skin statuses name the source as their owner, so
// they could not serve the copy.
PlayerSystem::PlayerSystem(const PlayerSystem& other)
    : Cloneable(other),
      CameraTemplate(other.CameraTemplate),
      characterSkinData(other.characterSkinData),
      names(other.names),
      flagIcon(other.flagIcon),
      playMode(other.playMode),
      localPlayer(&NullLocalPlayerLink::Instance()),
      playerViewImage(&NullSkinPreview::Instance()),
      network(&NullNetworkPlayLink::Instance()),
      teamPlayerPanel(&NullTeamPlayerPanelLink::Instance()) {}

void PlayerSystem::InjectMembers(framework::Injector& inject) {
  inject(skillSystem);
  inject(currencySystem);
  inject(localPlayer);
  inject(playerViewImage);
  inject(network);
  inject(teamPlayerPanel);
}

const CharacterSkinData& PlayerSystem::SkinData() const {
  if (const CharacterSkinData* data = characterSkinData.Get()) return *data;
  throw engine::Error("PlayerSystem has no CharacterSkinData");
}

void PlayerSystem::Attach(SkinStatus& status) {
  status.currencySystem = currencySystem;
  // The owner reference lets a late advertisement answer find out whether the system holding the
  // status still exists.
  status.owner = engine::Ref<engine::Object>(this);
}

void PlayerSystem::Init() {
  const CharacterSkinData& skins = SkinData();
  if (playMode.empty()) throw engine::Error("PlayerSystem has no play mode");
  _playerStatus = PrefsMapper::Load<PlayerStatus>();
  // A stored name is outside input like a typed one; the save below keeps the cleaned name, so a change
  // is logged once.
  const std::string stored = _playerStatus.playerName;
  _playerStatus.playerName = PlayerNameRules::Sanitize(stored);
  if (_playerStatus.playerName != stored) {
    engine::Log::Warning("PlayerSystem: the stored name \"" + prefs::CEscape(stored) + "\" was changed to \"" +
                             prefs::CEscape(_playerStatus.playerName) + "\" by the name rules",
                         this);
  }
  std::vector<EyeStatus> eyes;
  for (const FaceSpriteData& entry : skins.eyesData) {
    EyeStatus status = PrefsMapper::Load<EyeStatus>(entry.id);
    status.data = entry;
    eyes.push_back(std::move(status));
  }
  std::vector<MouthStatus> mouths;
  for (const FaceSpriteData& entry : skins.mouthData) {
    MouthStatus status = PrefsMapper::Load<MouthStatus>(entry.id);
    status.data = entry;
    mouths.push_back(std::move(status));
  }
  _eyeStatuses = std::move(eyes);
  _mouthStatuses = std::move(mouths);
  for (SkinStatus& status : _eyeStatuses) Attach(status);
  for (SkinStatus& status : _mouthStatuses) Attach(status);
  PrefsMapper::Save(_playerStatus);
  currentPlayMode = playMode.front();
}

// Ids are what the profile stores; the index looked up here is what goes to the local player, the
// preview and the network.
int PlayerSystem::GetPlayerEyeIDInt() const { return SkinData().GetEyeIndexById(_playerStatus.eyeId); }

int PlayerSystem::GetPlayerMouthIDInt() const { return SkinData().GetMouthIndexById(_playerStatus.mouthId); }

std::string PlayerSystem::ChangePlayerName(const std::string& name) {
  // The stored name can differ from the one typed, and can be empty: "  Bob " becomes "Bob", and a
  // name of spaces alone becomes "".
  _playerStatus.playerName = PlayerNameRules::Sanitize(name);
  PrefsMapper::Save(_playerStatus);
  return _playerStatus.playerName;
}

void PlayerSystem::ApplySkill(SkillType type) {
  if (skillSystem == nullptr) throw engine::Error("PlayerSystem has no SkillSystem");
  // GetSkill throws for an unknown skill before anything is written, so the stored skill stays as
  // it was.
  if (!skillSystem->GetSkill(type).IsAvailable()) return;
  _playerStatus.skillId = static_cast<std::int32_t>(type);
  PrefsMapper::Save(_playerStatus);
}

void PlayerSystem::ApplySkin(const std::string& eye, const std::string& mouth, std::optional<ColorType> colour) {
  if (!eye.empty()) _playerStatus.eyeId = eye;
  if (!mouth.empty()) _playerStatus.mouthId = mouth;
  if (colour) {
    if (*colour == ColorType::NoColor || CharacterSkinData::IsTeamColour(*colour)) {
      _playerStatus.color = *colour;
    } else {
      engine::Log::Warning("ApplySkin: colour " + std::to_string(static_cast<int>(*colour)) +
                               " is out of range; the stored colour is kept",
                           this);
    }
  }
  // The indexes are taken after the ids are stored, so an empty argument yields the index of the
  // skin already worn.
  const int eyeIndex = GetPlayerEyeIDInt();
  const int mouthIndex = GetPlayerMouthIDInt();
  const ColorType colourNow = _playerStatus.color;
  PrefsMapper::Save(_playerStatus);
  // Asked once and used twice: the seat is requested below only when a local player exists.
  const bool hasLocalPlayer = localPlayer->HasLocalPlayer();
  if (hasLocalPlayer) localPlayer->ApplyLocalSkin(colourNow, eyeIndex, mouthIndex);
  // The preview takes the mouth before the eye, while the local player and the network take the
  // eye first. Both are plain ints, so a swap would still compile.
  playerViewImage->SetPreviewSkin(mouthIndex, eyeIndex, colourNow);
  if (network->IsClientActive() && hasLocalPlayer) {
    network->SendChangeSkinToServer(localPlayer->LocalPlayerSeat(), colourNow, eyeIndex, mouthIndex);
  }
}

SkinStatus* PlayerSystem::GetSkinStatus(const std::string& id) {
  SkinStatus* found = nullptr;
  auto visit = [&](SkinStatus& status) {
    if (status.Id != id) return;
    // The search goes on after a hit in order to find duplicates. Mouths and eyes share one set of
    // ids, so an eye with a mouth's id fails here too.
    if (found != nullptr) throw engine::Error("Sequence contains more than one matching element");
    found = &status;
  };
  for (SkinStatus& status : _mouthStatuses) visit(status);
  for (SkinStatus& status : _eyeStatuses) visit(status);
  return found;
}

// Skins with the Direct method count as unlocked without a stored flag, and empty lists give true.
bool PlayerSystem::IsAllSkinUnlocked() const {
  for (const SkinStatus& status : _eyeStatuses) {
    if (!status.IsUnlock()) return false;
  }
  for (const SkinStatus& status : _mouthStatuses) {
    if (!status.IsUnlock()) return false;
  }
  return true;
}

std::string PlayerSystem::GetRandomOneNotUnlockSkin() {
  std::vector<const SkinStatus*> locked;
  for (const SkinStatus& status : _mouthStatuses) {
    if (!status.IsUnlock()) locked.push_back(&status);
  }
  for (const SkinStatus& status : _eyeStatuses) {
    if (!status.IsUnlock()) locked.push_back(&status);
  }
  if (locked.empty()) return {};
  // One draw covers both kinds, so each locked skin has the same chance: with 2 mouths and 3 eyes
  // locked the index runs from 0 to 4, and 3 is the second locked eye.
  return locked[static_cast<std::size_t>(Draw(locked.size()))]->Id;
}

std::string PlayerSystem::GetRandomName() const {
  if (names.empty()) return {};
  return names[static_cast<std::size_t>(Draw(names.size()))];
}

void PlayerSystem::SetPlayMode(const std::string& id) {
  const PlayModeData* match = nullptr;
  for (const PlayModeData& mode : playMode) {
    if (mode.id != id) continue;
    if (match != nullptr) throw engine::Error("Sequence contains more than one matching element");
    match = &mode;
  }
  // An unknown id keeps the current mode and sends nothing.
  if (match == nullptr) {
    engine::Log::Error("No match playmode found", this);
    return;
  }
  // The mode is set before the messages go out, so code they trigger that asks for the current
  // mode gets the new one.
  currentPlayMode = *match;
  if (!network->IsServerActive()) return;
  network->SendCurrentModeToAll(id);
  if (network->ServerConnectionCount() > 1) network->RefreshAllPlayerColor();
  teamPlayerPanel->SetPlayerCountText();
}

}  // namespace systems
