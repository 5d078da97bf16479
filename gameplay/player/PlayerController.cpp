#include "gameplay/player/PlayerController.h"

#include <cmath>

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/RigidBody.h"
#include "systems/links/ISkinPreview.h"
#include "systems/player/PlayerNameRules.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {
namespace {

// The skin table of this peer, to check face indexes against; none before the systems exist.
const systems::CharacterSkinData* SkinTable() {
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  if (application == nullptr) return nullptr;
  auto* players = application->GetAssetLifeCycle<systems::PlayerSystem>();
  return players != nullptr ? players->characterSkinData.Get() : nullptr;
}

bool InList(std::int32_t index, std::size_t (*count)(const systems::CharacterSkinData&)) {
  if (index < 0) return false;
  const systems::CharacterSkinData* skins = SkinTable();
  return skins == nullptr || static_cast<std::size_t>(index) < count(*skins);
}

}  // namespace

const net::NetFunctionTable& PlayerController::Table() {
  static const net::NetFunctionTable table(
      kClass, {
                  net::Command(u"CmdBubbleEffect", &PlayerController::UserCmdBubbleEffect),
                  net::Command(u"CmdSetIsFloating", &PlayerController::UserCmdSetIsFloating),
                  net::Command(u"CmdAddEnergy", &PlayerController::UserCmdAddEnergy),
                  net::Command(u"CmdUseEnergy", &PlayerController::UserCmdUseEnergy),
                  net::Command(u"CmdSetReady", &PlayerController::UserCmdSetReady),
                  net::Command(u"CmdSwitchReady", &PlayerController::UserCmdSwitchReady),
                  net::Command(u"CmdSetKinematic", &PlayerController::UserCmdSetKinematic),
                  net::Command(u"CmdSetLoadingComplete", &PlayerController::UserCmdSetLoadingComplete),
                  net::Remote(u"RpcAcc", &PlayerController::UserRpcAcc),
                  net::Remote(u"RpcGiant", &PlayerController::UserRpcGiant),
                  net::Remote(u"RpcFly", &PlayerController::UserRpcFly),
                  net::Targeted(u"Target_FoodBarUIAnimation", &PlayerController::UserTarget_FoodBarUIAnimation),
                  net::Targeted(u"TargetUseEnergy", &PlayerController::UserTargetUseEnergy),
              });
  return table;
}

void PlayerController::InjectMembers(framework::Injector& inject) {
  inject(gamePlayData);
  inject(playerSystem);
  inject(runtimePlayerSystem);
  inject(skillSystem);
  inject(backgroundMusicSystem);
  inject(playerViewImage);
}

// --- validators --------------------------------------------------------------------------------------

bool PlayerController::ValidName(const std::optional<std::string>& name) {
  return !name || systems::PlayerNameRules::Sanitize(*name) == *name;
}

bool PlayerController::ValidColour(const ColorType& colour) {
  return colour == ColorType::NoColor || systems::CharacterSkinData::IsTeamColour(colour);
}

bool PlayerController::ValidEye(const std::int32_t& eye) {
  return InList(eye, [](const systems::CharacterSkinData& s) { return s.eyesData.size(); });
}

bool PlayerController::ValidMouth(const std::int32_t& mouth) {
  return InList(mouth, [](const systems::CharacterSkinData& s) { return s.mouthData.size(); });
}

bool PlayerController::ValidSkill(const SkillType& skill) {
  const auto value = static_cast<std::int32_t>(skill);
  return value >= static_cast<std::int32_t>(SkillType::NoSkill) && value <= static_cast<std::int32_t>(SkillType::Shoot);
}

bool PlayerController::ValidEnergy(const float& energy) {
  return std::isfinite(energy) && energy >= 0.0f && energy <= kFullEnergy;
}

// --- life cycle --------------------------------------------------------------------------------------

void PlayerController::OnCreate() {
  if (auto* body = GetComponent<physics::RigidBody>()) isKinematic = body->IsKinematic();
}

void PlayerController::OnStart() {
  if (playerInfo) playerInfo->SetActive(false);
  if (youHint) youHint->SetActive(false);
  if (IsOwnedHere()) CmdBubbleEffect(false);
  RegisterInRegistry();
  SetupPlayer();
}

void PlayerController::RegisterInRegistry() {
  if (registration_.registry || runtimePlayerSystem == nullptr) return;
  registration_.seat = playerIndex.Get();
  runtimePlayerSystem->RegisterPlayer(registration_.seat, this);
  registration_.registry = engine::Ref<RuntimePlayerSystem>(runtimePlayerSystem);
}

bool PlayerController::ReadState(net::NetReader& reader, bool initialState) {
  if (!NetBehaviour::ReadState(reader, initialState)) return false;
  if (initialState) RegisterInRegistry();
  return true;
}

void PlayerController::OnDestroyed() {
  // A seat taken over by a newer player stays registered to it.
  RuntimePlayerSystem* registry = registration_.registry.Get();
  if (registry != nullptr && registry->GetPlayer(registration_.seat) == this) registry->UnRegisterPlayer(registration_.seat);
}

// --- match steps -------------------------------------------------------------------------------------

void PlayerController::SetPlayerInfo(int seat, bool computer, ColorType color, int eye, int mouth,
                                     const std::string& name, const std::vector<SimpleSkillStatus>& skillStatuses) {
  playerIndex = seat;
  isAI = computer;
  DisplayName = name;
  skillList.Clear();
  for (const SimpleSkillStatus& status : skillStatuses) skillList.Add(status);
  SetSkin(color, eye, mouth);
}

void PlayerController::SetSkin(ColorType color, int eye, int mouth) {
  skin_color = color;
  skin_Mouth = mouth;
  skin_Eyes = eye;
}

void PlayerController::RefreshSkin() {
  GetNode().SetLayer(skin_color.Get() == ColorType::NoColor ? kLayerNoColour : kLayerColoured);
  if (IsLocalPlayer() && !isAI) playerViewImage->SetPreviewSkin(skin_Mouth.Get(), skin_Eyes.Get(), skin_color.Get());
}

void PlayerController::SetupPlayer() {
  aiModule = nullptr;
  if (playerSystem != nullptr) aiModule = playerSystem->GetCurrentPlayMode().ai;
  currentEnergy = 0.0f;
  RefreshSkin();
}

// --- bodies ------------------------------------------------------------------------------------------

void PlayerController::UserCmdBubbleEffect(bool active) { bubbleStatus = active; }
void PlayerController::UserCmdSetIsFloating(bool value) { IsFloating = value; }

void PlayerController::UserCmdAddEnergy(float amount) {
  if (!std::isfinite(amount)) return;
  const float next = currentEnergy.Get() + amount;
  currentEnergy = next < 0.0f ? 0.0f : (next > kFullEnergy ? kFullEnergy : next);
}

void PlayerController::UserCmdUseEnergy() { engine::Log::Debug("CmdUseEnergy", this); }
void PlayerController::UserCmdSetReady(bool value) { ready = value; }
void PlayerController::UserCmdSwitchReady() { ready = !ready.Get(); }
void PlayerController::UserCmdSetKinematic(bool value) { isKinematic = value; }
void PlayerController::UserCmdSetLoadingComplete(bool value) { loadingComplete = value; }
void PlayerController::UserRpcAcc() { engine::Log::Debug("RpcAcc", this); }
void PlayerController::UserRpcGiant() { engine::Log::Debug("RpcGiant", this); }
void PlayerController::UserRpcFly() { engine::Log::Debug("RpcFly", this); }

void PlayerController::UserTarget_FoodBarUIAnimation(std::int32_t skill) {
  engine::Log::Debug("Target_FoodBarUIAnimation " + std::to_string(skill), this);
}

void PlayerController::UserTargetUseEnergy() { engine::Log::Debug("TargetUseEnergy", this); }

// --- hooks -------------------------------------------------------------------------------------------

void PlayerController::BubbleEffectImpl(const bool& /*oldValue*/, const bool& newValue) {
  if (bubbleEffect) bubbleEffect->SetActive(newValue);
  if (colorEffectRoot) colorEffectRoot->SetActive(!newValue);
}

void PlayerController::KinematicChanged(const bool& /*oldValue*/, const bool& newValue) {
  if (auto* body = GetComponent<physics::RigidBody>()) body->SetIsKinematic(newValue);
}

}  // namespace gameplay
