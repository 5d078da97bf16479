#pragma once
// The networked behaviour of one player character. The host holds the authoritative state and pushes
// it to the guests; the owner asks for changes through commands; the host plays shared effects on
// every peer through remote calls. Its network side lives in PlayerController.cpp; the other steps of
// the player have files of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/IInjectable.h"
#include "gameplay/SimpleSkillStatusCodec.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/Synced.h"
#include "platform/net/object/SyncedList.h"
#include "systems/ai/PlayerAIModule.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/SkillType.h"
#include "systems/links/NullSkinPreview.h"
#include "systems/skill/SimpleSkillStatus.h"

namespace engine {
class Node;
}

namespace systems {
class BackgroundMusicSystem;
class PlayerSystem;
class SkillSystem;
}  // namespace systems

namespace gameplay {

class MainGamePlayData;
class RuntimePlayerSystem;

class PlayerController : public engine::Cloneable<PlayerController, net::NetBehaviour>, public framework::IInjectable {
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

  PlayerController() = default;
  PlayerController(const PlayerController&) = default;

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

  // Template nodes.
  engine::Ref<engine::Node> bubbleEffect;
  engine::Ref<engine::Node> colorEffectRoot;
  engine::Ref<engine::Node> playerInfo;
  engine::Ref<engine::Node> youHint;

  // Injected. gamePlayData stays null until the match's rules object is this game's.
  MainGamePlayData* gamePlayData = nullptr;
  systems::PlayerSystem* playerSystem = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;
  systems::SkillSystem* skillSystem = nullptr;
  systems::BackgroundMusicSystem* backgroundMusicSystem = nullptr;
  systems::ISkinPreview* playerViewImage = &systems::NullSkinPreview::Instance();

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
  void SetupPlayer();
  // Enters this player in the registry under its seat, once. Players register as soon as they exist on
  // a peer (the host at spawn, a guest with the initial state) and at the latest at their start, so that
  // messages about a new player that arrive with it find it.
  void RegisterInRegistry();
  bool ReadState(net::NetReader& reader, bool initialState) override;

  // Answers true until the look can tell.
  bool IsPlayerVisable() const { return true; }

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

 private:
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

  void BubbleEffectImpl(const bool& oldValue, const bool& newValue);
  void KinematicChanged(const bool& oldValue, const bool& newValue);

  // The registry this player entered and its seat, read at destruction (the registry may be gone by
  // then). A copy of the player has entered nothing.
  struct Registration {
    engine::Ref<RuntimePlayerSystem> registry;
    int seat = 0;
    Registration() = default;
    Registration(const Registration& /*other*/) {}
    Registration& operator=(const Registration& /*other*/) { return *this; }
  };
  Registration registration_;
};

}  // namespace gameplay
