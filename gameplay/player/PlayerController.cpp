#include "gameplay/player/PlayerController.h"

#include <cmath>
#include <memory>

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/arena/presentation/RendererExtensions.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/links/IArenaEffectsLink.h"
#include "gameplay/links/IFoodBarLink.h"
#include "gameplay/links/IPageLink.h"
#include "gameplay/links/NullArenaEffectsLink.h"
#include "gameplay/links/NullFoodBarLink.h"
#include "gameplay/links/NullPageLink.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/ISkillObjectSetup.h"
#include "gameplay/player/NullSkillObjectSetup.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "gameplay/player/look/EffectSleep.h"
#include "gameplay/player/look/PlayerCamera.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "gameplay/player/net/PlayerPoseGuard.h"
#include "platform/net/sync/PositionSync.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/Renderer.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/ui/animation/Animator.h"
#include "systems/audio/AudioController.h"
#include "systems/links/ISkinPreview.h"
#include "systems/texteffect/TextEffectSystem.h"
#include "systems/player/PlayerNameRules.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {
namespace {

// The skin table of this peer, to check face indexes against; none before the systems exist.
const systems::CharacterSkinData* SkinTable() { return PlayerSkin::characterSkinData(); }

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

PlayerController::PlayerController()
    : arenaEffects(&NullArenaEffectsLink::Instance()),
      skillObjectSetup(&NullSkillObjectSetup::Instance()),
      foodBar(&NullFoodBarLink::Instance()),
      pageLink(&NullPageLink::Instance()) {
  hookTimer = &engine::TimerSlot::Named("player.hooks");
  routineTimer = &engine::TimerSlot::Named("player.routines");
}

void PlayerController::OnContactBegin(const physics::Contact& contact) {
  engine::ScopedTimer timer(ReactionsTimer());
  motor_.OnContactBegin(contact);
}

void PlayerController::OnTriggerBegin(physics::Collider& other) {
  engine::ScopedTimer timer(ReactionsTimer());
  motor_.OnTriggerBegin(other);
}

void PlayerController::OnGridCellBegin(const physics::GridCell& cell) {
  engine::ScopedTimer timer(ReactionsTimer());
  motor_.OnGridCellBegin(cell);
}

engine::TimerSlot& PlayerController::ReactionsTimer() {
  static engine::TimerSlot& slot = engine::TimerSlot::Named("player.reactions");
  return slot;
}

void PlayerController::TimeLookAsLook() {
  static engine::TimerSlot& look = engine::TimerSlot::Named("player.look");
  for (const std::unique_ptr<engine::Node>& child : GetNode().Children()) {
    for (engine::Behaviour* b : child->GetComponentsInChildren<engine::Behaviour>(true)) {
      // The game's own look; the engine's renderers, particles and colliders are the engine's.
      const engine::Behaviour& exact = *b;
      if (engine::FullTypeName(typeid(exact)).rfind("gameplay::", 0) != 0) continue;
      if (b->hookTimer == nullptr) b->hookTimer = &look;
      if (b->routineTimer == nullptr) b->routineTimer = &look;
    }
  }
}

void PlayerController::InjectMembers(framework::Injector& inject) {
  inject(gameInput);
  inject(groundBlockController);
  inject(textEffectSystem);
  inject(audioController);
  inject(arenaEffects);
  inject(skillObjectSetup);
  inject(foodBar);
  inject(pageLink);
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
  changeDirectionTimer = engine::CurrentEngine().GetRandom().Range(0.3f, 1.5f);
  if (runtimePlayerSystem != nullptr) {
    playerCamera = engine::Ref<PlayerCamera>(runtimePlayerSystem->GetPlayerCamera(this));
    renderTexture = runtimePlayerSystem->GetRenderTexture(this);
    if (PlayerCamera* portrait = playerCamera.Get()) portrait->SetRenderTexture(renderTexture);
  }
  if (playerInfo) playerInfo->SetActive(false);
  if (youHint) youHint->SetActive(false);
  if (IsOwnedHere()) CmdBubbleEffect(false);
  RegisterInRegistry();
  InstallPoseGuard();
  TimeLookAsLook();
  viewStateHook_.value = pageLink->ViewStateChanged().Connect(
      [this](const std::string& viewState) { PlayViewState(viewState); });
  SetupPlayer();
}

void PlayerController::InstallPoseGuard() {
  auto* sync = GetComponent<net::PositionSync>();
  if (sync == nullptr || !IsServer() || !PlayerCommandGuard::FromGuest(*this)) return;
  auto guard = std::make_shared<PlayerPoseGuard>(playerIndex.Get(), std::nullopt);
  sync->SetSampleFilter([this, guard](net::NetPositionSync& sample) {
    std::optional<engine::Vec2Int> grid;
    if (PlayerAISteering::InMatch() && playerSystem != nullptr) grid = playerSystem->GetCurrentPlayMode().fieldRange;
    guard->SetGrid(grid);
    return guard->Filter(sample);
  });
}

void PlayerController::RegisterInRegistry() {
  if (registration_.value.registry || runtimePlayerSystem == nullptr) return;
  registration_.value.seat = playerIndex.Get();
  runtimePlayerSystem->RegisterPlayer(registration_.value.seat, this);
  registration_.value.registry = engine::Ref<RuntimePlayerSystem>(runtimePlayerSystem);
}

bool PlayerController::ReadState(net::NetReader& reader, bool initialState) {
  if (!NetBehaviour::ReadState(reader, initialState)) return false;
  if (initialState) RegisterInRegistry();
  return true;
}

void PlayerController::OnDestroyed() {
  viewStateHook_.value.Disconnect();
  // A seat taken over by a newer player stays registered to it.
  RuntimePlayerSystem* registry = registration_.value.registry.Get();
  const int seat = registration_.value.seat;
  if (registry != nullptr && registry->GetPlayer(seat) == this) registry->UnRegisterPlayer(seat);
}

physics::RigidBody* PlayerController::Body() const {
  // Looked up again only once the cached one is gone: the physics step asks several times a step.
  if (physics::RigidBody* cached = body_.value.Get()) return cached;
  physics::RigidBody* found = GetComponent<physics::RigidBody>();
  body_.value = engine::Ref<physics::RigidBody>(found);
  return found;
}

std::function<std::optional<engine::Vec3>()> PlayerController::RandomBlockSource() const {
  GroundBlockController* ground = groundBlockController;
  if (ground == nullptr) return {};
  return [ground]() -> std::optional<engine::Vec3> {
    if (GroundBlockView* block = ground->GetRandomBlock()) return block->GetTransform().Position();
    return std::nullopt;
  };
}

bool PlayerController::IsPlayerVisable() const {
  return RendererExtensions::IsVisibleFrom(bodyRenderer.Get(), render::Camera::Main());
}

float PlayerController::discoRatio() const { return gamePlayData != nullptr && gamePlayData->IsDisco ? 1.5f : 1.0f; }

void PlayerController::SwitchParticle(bool on) {
  if (colorEffectRoot) colorEffectRoot->SetActive(on);
}
void PlayerController::PlaySfx(audio::AudioClip* clip) const {
  if (clip != nullptr && audioController != nullptr) audioController->PlaySFX(clip);
}

void PlayerController::PlayViewState(const std::string& viewState) {
  if (ui::Animator* a = animator.Get(); a != nullptr && a->HasController()) a->Play(viewState == "Welcome" ? "Welcome" : "Idle");
}

void PlayerController::ChangeYouHint(bool on) {
  if (youHint) youHint->SetActive(on);
}
void PlayerController::ChangeUserInfo(bool on) {
  if (playerInfo) playerInfo->SetActive(on);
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
  const bool colourless = skin_color.Get() == ColorType::NoColor;
  if (PlayerSkin* skin = playerSkin.Get()) {
    skin->SetSkin(skin_color.Get(), skin_Body.Get(), skin_Eyes.Get(), skin_Mouth.Get());
    if (render::MeshRenderer* body = skin->renderer()) bodyRenderer = engine::Ref<render::Renderer>(body);
  }
  GetNode().SetLayer(colourless ? kLayerNoColour : kLayerColoured);
  // A colourless player pushes nobody: its contact sphere would double every zone event on layer 16.
  if (engine::Transform* trigger = GetTransform().Find("PlayerTrigger")) trigger->GetNode().SetActive(!colourless);
  if (IsLocalPlayer() && !isAI) playerViewImage->SetPreviewSkin(skin_Mouth.Get(), skin_Eyes.Get(), skin_color.Get());
}

// --- bodies ------------------------------------------------------------------------------------------

void PlayerController::UserCmdBubbleEffect(bool active) {
  if (!commandGuard_.Allow(*this, PlayerCommandGuard::Kind::BubbleEffect, "CmdBubbleEffect")) return;
  bubbleStatus = active;
}

void PlayerController::UserCmdSetIsFloating(bool value) {
  // Floating makes a player immune: a guest may ask for it only while the host runs a clean-up.
  if (value && PlayerCommandGuard::FromGuest(*this) && (gamePlayData == nullptr || !gamePlayData->IsCleanUpRunning())) {
    engine::Log::Limited("PlayerCommandGuard." + std::to_string(playerIndex.Get()) + ".CmdSetIsFloating",
                         engine::LogLevel::Warning, "CmdSetIsFloating(true) dropped: no clean-up runs", this);
    return;
  }
  IsFloating = value;
}

void PlayerController::UserCmdAddEnergy(float amount) {
  if (!commandGuard_.Allow(*this, PlayerCommandGuard::Kind::AddEnergy, "CmdAddEnergy")) return;
  energy_.AddEnergy(amount);
}

void PlayerController::UserCmdUseEnergy() {
  if (!commandGuard_.Allow(*this, PlayerCommandGuard::Kind::UseEnergy, "CmdUseEnergy")) return;
  energy_.UseEnergy();
}
void PlayerController::UserCmdSetReady(bool value) { ready = value; }
void PlayerController::UserCmdSwitchReady() { ready = !ready.Get(); }
void PlayerController::UserCmdSetKinematic(bool value) {
  if (!commandGuard_.Allow(*this, PlayerCommandGuard::Kind::SetKinematic, "CmdSetKinematic")) return;
  isKinematic = value;
}
void PlayerController::UserCmdSetLoadingComplete(bool value) { loadingComplete = value; }
void PlayerController::UserRpcAcc() { energy_.StartAcc(); }
void PlayerController::UserRpcGiant() { energy_.StartGiant(); }
void PlayerController::UserRpcFly() { knockOut_.StartFly(); }

void PlayerController::UserTarget_FoodBarUIAnimation(std::int32_t skill) {
  if (isAI || !ValidSkill(static_cast<SkillType>(skill))) return;
  foodBar->DoDrawSkillAnimation(static_cast<SkillType>(skill));
}

void PlayerController::UserTargetUseEnergy() { foodBar->ResetSkillIcon(); }

// --- hooks -------------------------------------------------------------------------------------------

void PlayerController::BubbleEffectImpl(const bool& /*oldValue*/, const bool& newValue) {
  if (bubbleEffect) bubbleEffect->SetActive(newValue);
  if (colorEffectRoot) colorEffectRoot->SetActive(!newValue);
  if (!newValue) {
    EffectSleep::Play(bubbleBreakEffect.Get());
  }
}

void PlayerController::KinematicChanged(const bool& /*oldValue*/, const bool& newValue) {
  if (auto* body = GetComponent<physics::RigidBody>()) body->SetIsKinematic(newValue);
}

}  // namespace gameplay
