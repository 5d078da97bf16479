#pragma once
// The networked behaviour of one player character. The host holds the authoritative state and pushes
// it to the guests; the owner asks for changes through commands; the host plays shared effects on
// every peer through remote calls. Its network side lives in PlayerController.cpp; the other steps of
// the player have files of their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/IInjectable.h"
#include "gameplay/player/PlayerEnergy.h"
#include "gameplay/player/PlayerKnockOut.h"
#include "gameplay/player/PlayerMatchSteps.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/net/PlayerCommandGuard.h"
#include "gameplay/SimpleSkillStatusCodec.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScopedConnection.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/Synced.h"
#include "platform/net/object/SyncedList.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/ForceMode.h"
#include "systems/ai/PlayerAIModule.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/SkillType.h"
#include "systems/links/NullSkinPreview.h"
#include "systems/skill/SimpleSkillStatus.h"

namespace engine {
struct TimerSlot;
class Node;
class Transform;
}

namespace audio {
class AudioClip;
}

namespace render {
class ParticleSystem;
class Renderer;
class RenderTarget;
}  // namespace render

namespace ui {
class Animator;
class Image;
class Label;
}  // namespace ui

namespace indicator {
class IndicatorTarget;
}

namespace systems {
class AudioController;
class TextEffectSystem;
class BackgroundMusicSystem;
class PlayerSystem;
class SkillSystem;
}  // namespace systems

namespace gameplay {

class ColorObjectPicker;
class GameInputSystem;
class GroundBlockController;
class IArenaEffectsLink;
class IFoodBarLink;
class IPageLink;
class ISkillObjectSetup;
class MainGamePlayData;
class PlayerCamera;
class PlayerSkin;
class RuntimePlayerSystem;

class PlayerController : public engine::Cloneable<PlayerController, net::NetBehaviour>,
                         public framework::IInjectable,
                         public physics::ContactListener {
 public:
  using ColorType = systems::ColorType;
  using BodyType = systems::BodyType;
  using SkillType = systems::SkillType;
  using SimpleSkillStatus = systems::SimpleSkillStatus;

  static constexpr std::u16string_view kClass = u"PlayerController";
  static constexpr int kLayerColoured = 9;
  static constexpr int kLayerNoColour = 16;
  static constexpr float kFullEnergy = 5.0f;
  static constexpr std::int32_t kMaxStarRank = 9999;

  // Synchronised state: the list first, then the variables in bit order.
  net::SyncedList<SimpleSkillStatus> skillList{this};
  net::Synced<std::int32_t, 0> playerIndex{this, 0, &ValidSeat};
  net::Synced<std::optional<std::string>, 1> DisplayName{this, std::nullopt, &ValidName};
  net::Synced<std::int32_t, 2> starRank{this, 0, &ValidStarRank};
  net::Synced<ColorType, 3> skin_color{this, ColorType::Yellow, &ValidColour};
  net::Synced<BodyType, 4> skin_Body{this, BodyType::C00, &ValidBody};
  net::Synced<std::int32_t, 5> skin_Eyes{this, 0, &ValidEye};
  net::Synced<std::int32_t, 6> skin_Mouth{this, 0, &ValidMouth};
  net::Synced<bool, 7> bubbleStatus{this, false, &PlayerController::BubbleEffectImpl};
  net::Synced<bool, 8> IsFloating{this};
  net::Synced<SkillType, 9> CurrentSkill{this, SkillType::NoSkill, &ValidSkill};
  net::Synced<float, 10> currentEnergy{this, 0.0f, &ValidEnergy};
  net::Synced<bool, 11> ready{this};
  net::Synced<bool, 12> isKinematic{this, true, &PlayerController::KinematicChanged};
  net::Synced<bool, 13> loadingComplete{this};
  static_assert(net::DistinctSyncedBits<decltype(playerIndex), decltype(DisplayName), decltype(starRank),
                                        decltype(skin_color), decltype(skin_Body), decltype(skin_Eyes),
                                        decltype(skin_Mouth), decltype(bubbleStatus), decltype(IsFloating),
                                        decltype(CurrentSkill), decltype(currentEnergy), decltype(ready),
                                        decltype(isKinematic), decltype(loadingComplete)>());

  // Host-side and local state.
  bool isAI = false;
  engine::Ref<systems::PlayerAIModule> aiModule;
  engine::Vec3 initPosition;
  bool IsFlying = false;
  bool IsJumpping = false;
  bool IsReverting = false;
  bool IsEnterGame = false;

  // Movement (the template's tuning; see PlayerMotor).
  bool changeDirection = true;
  float changeDirectionTimer = 0.0f;
  engine::Vec2 lastAIDircetion;
  engine::Vec2 perferDirection;
  float lastY = 0.0f;
  float angleLerpParam = 0.0f;
  float moveSpeed = 1.0f;
  float speedRatio = 1.0f;
  float damping = 0.9f;
  float discalSpeed = 3.0f;
  physics::ForceMode mode = physics::ForceMode::Force;
  float skillSpeed = 1.0f;
  float giantMass = 3.0f;
  float tmpOriginMass = 1.0f;
  float tmpSpeedRatio = 1.0f;
  float flyYStrengh = 100.0f;
  float jumpYStrengh = 50.0f;
  float flyStrengh = 100.0f;
  float comSkillIntervalCounter = 0.2f;
  float targetDistance = 40.0f;
  engine::Vec2 lookUpThreshHold{5.0f, 40.0f};
  engine::Vec2 speedLineRange{5.0f, 50.0f};

  // Running routines; the giant one being set is what IsGiant reports.
  engine::RoutineHandle skillRoutine, shootRoutine, timerBombRoutine, giantRoutine, flyRoutine, jumpRoutine;

  // Template nodes.
  engine::Ref<engine::Node> bubbleEffect;
  engine::Ref<engine::Node> colorEffectRoot;
  engine::Ref<engine::Node> playerInfo;
  engine::Ref<engine::Node> youHint;
  engine::Ref<engine::Node> crown;
  engine::Ref<engine::Transform> characterViewRoot;

  // The look and what the template plays: clips on the sound-effect output, particle effects, the
  // animator of the lobby idle.
  engine::Ref<PlayerSkin> playerSkin;
  engine::Ref<audio::AudioClip> jumpSound;
  engine::Ref<audio::AudioClip> flyOutSound;
  engine::Ref<audio::AudioClip> giantSfx;
  engine::Ref<audio::AudioClip> giantEndSfx;
  engine::Ref<render::ParticleSystem> bubbleBreakEffect;
  engine::Ref<render::ParticleSystem> giantSparkleParticle;
  engine::Ref<render::ParticleSystem> giantScaleUpParticle;
  // The knock-out's trail, one particle system per colour.
  engine::Ref<ColorObjectPicker> flyEffectColorPicker;
  engine::Ref<ui::Animator> animator;
  // The labels above the player, the "You" marker and the off-screen indicator's target.
  engine::Ref<ui::Label> labelName;
  engine::Ref<ui::Label> labelStarRank;
  engine::Ref<ui::Label> textYouHint;
  engine::Ref<ui::Image> arrowInfo;
  engine::Ref<ui::Image> arrowYouHint;
  engine::Ref<indicator::IndicatorTarget> indicator;
  // The seat's portrait camera and the texture it renders into (from the registry at start).
  engine::Ref<PlayerCamera> playerCamera;
  std::shared_ptr<render::RenderTarget> renderTexture;

  // Injected. gamePlayData stays null until the match's rules object is this game's.
  MainGamePlayData* gamePlayData = nullptr;
  systems::PlayerSystem* playerSystem = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  systems::SkillSystem* skillSystem = nullptr;
  systems::BackgroundMusicSystem* backgroundMusicSystem = nullptr;
  systems::TextEffectSystem* textEffectSystem = nullptr;
  systems::AudioController* audioController = nullptr;
  systems::ISkinPreview* playerViewImage = &systems::NullSkinPreview::Instance();
  GroundBlockController* groundBlockController = nullptr;
  GameInputSystem* gameInput = nullptr;
  IArenaEffectsLink* arenaEffects;
  ISkillObjectSetup* skillObjectSetup;
  IFoodBarLink* foodBar;
  IPageLink* pageLink;

  // The name label's rich text: the colour tag, then the escaped name.
  std::string nameLabel;
  // The numbers the local player's return count-down showed, in order (the page shows them too).
  std::vector<int> countDownShown;

  PlayerController();
  PlayerController(const PlayerController&) = default;

  void InjectMembers(framework::Injector& inject) override;

  // The networked functions (no CmdFlyOtherPlayer: nothing sends it, and it would let any guest knock
  // out any seat).
  static const net::NetFunctionTable& Table();
  const net::NetFunctionTable* Functions() const override { return &Table(); }
  static constexpr std::uint16_t Id(std::u16string_view function) { return net::StableHash16(kClass, function); }

  // Commands (the owner asks the host).
  bool CmdBubbleEffect(bool active) { return SendCommand(Id(u"CmdBubbleEffect"), active); }
  bool CmdSetIsFloating(bool value) { return SendCommand(Id(u"CmdSetIsFloating"), value); }
  bool CmdAddEnergy(float amount) { return SendCommand(Id(u"CmdAddEnergy"), amount); }
  bool CmdUseEnergy() { return SendCommand(Id(u"CmdUseEnergy")); }
  bool CmdSetReady(bool value) { return SendCommand(Id(u"CmdSetReady"), value); }
  bool CmdSwitchReady() { return SendCommand(Id(u"CmdSwitchReady")); }
  bool CmdSetKinematic(bool value) { return SendCommand(Id(u"CmdSetKinematic"), value); }
  bool CmdSetLoadingComplete(bool value) { return SendCommand(Id(u"CmdSetLoadingComplete"), value); }
  // Remote calls (the host to every peer) and targeted calls (the host to the owner).
  bool RpcAcc() { return SendRpc(Id(u"RpcAcc")); }
  bool RpcGiant() { return SendRpc(Id(u"RpcGiant")); }
  bool RpcFly() { return SendRpc(Id(u"RpcFly")); }
  bool Target_FoodBarUIAnimation(std::int32_t skill) { return SendTargetRpc(Id(u"Target_FoodBarUIAnimation"), skill); }
  bool TargetUseEnergy() { return SendTargetRpc(Id(u"TargetUseEnergy")); }

  void SetKinematic(bool value) { CmdSetKinematic(value); }

  // Match steps (host, before the spawn).
  void SetPlayerInfo(int seat, bool computer, ColorType color, int eye, int mouth, const std::string& name,
                     const std::vector<SimpleSkillStatus>& skillStatuses);
  void SetSkin(ColorType color, int eye, int mouth);
  void RefreshSkin();
  void SetupPlayer() { steps_.SetupPlayer(); }
  void PlayerInLobby() { steps_.PlayerInLobby(); }
  void PlayerStandBy() { steps_.PlayerStandBy(); }
  void FallThePlayer(float delay) { steps_.FallThePlayer(delay); }
  void CleanUpStart() { steps_.CleanUpStart(); }
  void CleanUpEnd() { steps_.CleanUpEnd(); }
  int GetIndexInTeam(ColorType color) const { return steps_.GetIndexInTeam(color); }
  void SetAI(systems::PlayerAIModule* module) { aiModule = engine::Ref<systems::PlayerAIModule>(module); }
  // Enters this player in the registry under its seat, once. Players register as soon as they exist on
  // a peer (the host at spawn, a guest with the initial state) and at the latest at their start, so that
  // messages about a new player that arrive with it find it.
  void RegisterInRegistry();
  bool ReadState(net::NetReader& reader, bool initialState) override;

  // The body renderer of the look inside the main camera's view; false without either.
  bool IsPlayerVisable() const;
  engine::Ref<render::Renderer> bodyRenderer;

  // Knock-out and return (PlayerKnockOut).
  void FlyThePlayer(ColorType color) {
    if (color != skin_color.Get()) RpcFly();
  }
  engine::Vec3 RevertPosition() const { return knockOut_.RevertPosition(); }
  void RevertToPlayGround() { knockOut_.RevertToPlayGround(); }
  engine::Routine RevertToPlayGround(float delayTime) { return knockOut_.RevertToPlayGround(delayTime); }
  void SwitchParticle(bool on);
  // Plays a clip on the sound-effect output; nothing without one or without the audio system.
  void PlaySfx(audio::AudioClip* clip) const;
  // The lobby idle: "Welcome" while the view state of that name shows, else "Idle".
  void PlayViewState(const std::string& viewState);
  void ChangeYouHint(bool on);
  void ChangeUserInfo(bool on);

  // Movement (PlayerMotor).
  float discoRatio() const;
  float realMoveSpeed() const { return moveSpeed * speedRatio * discoRatio() * skillSpeed; }
  engine::Vec2 GetInputDirection() { return motor_.GetInputDirection(); }
  void ForceChangeDirection() { motor_.ForceChangeDirection(); }
  void Jump() { motor_.Jump(); }
  float CameraDistace() const { return motor_.CameraDistance(); }
  bool IsComputer() const { return isAI; }
  // The ground's random cell for the steering; none without a grid.
  std::function<std::optional<engine::Vec3>()> RandomBlockSource() const;
  physics::RigidBody* Body() const;

  // Energy and skills (PlayerEnergy).
  int GetEnergy() const { return energy_.GetEnergy(); }
  float GetEnergyRatio() const { return energy_.GetEnergyRatio(); }
  bool IsEnergyAvailable() const { return energy_.IsEnergyAvailable(); }
  static constexpr float fullEnergy() { return kFullEnergy; }
  void DrawSkill() { energy_.DrawSkill(); }
  void DoSkill() { energy_.DoSkill(); }
  int GetSkillLevel(SkillType type) const { return energy_.GetSkillLevel(type); }
  void CmdBomb() { energy_.CmdBomb(); }
  void CmdTimerBomb() { energy_.CmdTimerBomb(); }
  void CmdShoot() { energy_.CmdShoot(); }
  bool IsGiant() const { return giantRoutine.Running(); }
  void TickComputerSkill(float step) { energy_.TickComputerSkill(step); }

  // Physics events of the player's colliders.
  void OnContactBegin(const physics::Contact& contact) override;
  void OnTriggerBegin(physics::Collider& other) override;
  void OnGridCellBegin(const physics::GridCell& cell) override;

  // The checks the receivers apply to the host's values.
  static bool ValidSeat(const std::int32_t& seat) { return seat >= 0 && seat <= 5; }
  static bool ValidName(const std::optional<std::string>& name);
  static bool ValidStarRank(const std::int32_t& rank) { return rank >= 0 && rank <= kMaxStarRank; }
  static bool ValidColour(const ColorType& colour);
  static bool ValidBody(const BodyType& body) { return body == BodyType::None || body == BodyType::C00; }
  static bool ValidEye(const std::int32_t& eye);
  static bool ValidMouth(const std::int32_t& mouth);
  static bool ValidSkill(const SkillType& skill);
  static bool ValidEnergy(const float& energy);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;
  void OnPhysicsStep() override { motor_.PhysicsStep(); }
  void OnFrame() override { motor_.FrameUpdate(); }

 private:
  friend class PlayerEnergy;
  friend class PlayerKnockOut;
  friend class PlayerMatchSteps;
  friend class PlayerMotor;

  void UserCmdBubbleEffect(bool active);
  void UserCmdSetIsFloating(bool value);
  void UserCmdAddEnergy(float amount);
  void UserCmdUseEnergy();
  void UserCmdSetReady(bool value);
  void UserCmdSwitchReady();
  void UserCmdSetKinematic(bool value);
  void UserCmdSetLoadingComplete(bool value);
  void UserRpcAcc();
  void UserRpcGiant();
  void UserRpcFly();
  void UserTarget_FoodBarUIAnimation(std::int32_t skill);
  void UserTargetUseEnergy();

  // The host's bounds on the poses of a guest's own player.
  void InstallPoseGuard();
  // Benchmarks time the look's behaviours (everything below the root) apart from the player's own.
  void TimeLookAsLook();
  static engine::TimerSlot& ReactionsTimer();

  void BubbleEffectImpl(const bool& oldValue, const bool& newValue);
  void KinematicChanged(const bool& oldValue, const bool& newValue);

  // State of this instance that a copy of the player (a template's instance) starts afresh.
  template <class T>
  struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied& /*other*/) {}
    NotCopied& operator=(const NotCopied& /*other*/) { return *this; }
  };
  // The registry this player entered and its seat, read at destruction (the registry may be gone by
  // then).
  struct Registration {
    engine::Ref<RuntimePlayerSystem> registry;
    int seat = 0;
  };
  NotCopied<Registration> registration_;
  // The page seam's view-state signal.
  NotCopied<engine::ScopedConnection> viewStateHook_;
  // The rigid body on this node, looked up once.
  mutable NotCopied<engine::Ref<physics::RigidBody>> body_;
  PlayerMotor motor_{*this};
  PlayerEnergy energy_{*this};
  PlayerKnockOut knockOut_{*this};
  PlayerMatchSteps steps_{*this};
  PlayerCommandGuard commandGuard_;
};

}  // namespace gameplay
