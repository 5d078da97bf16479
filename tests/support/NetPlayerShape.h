/*
 * Gives tests a player-like networked object whose behaviour can be read back from a log. A stub
 * sends a call under its hashed id, the function table ties that function's name to a private User
 * body, and the body logs itself and, for most commands, writes a synchronised variable. The hooks
 * on two of the variables log into the same list, so calls shows bodies and hooks in the order
 * they ran on this copy.
 */
#pragma once
// A networked behaviour shaped like the game's player: one SimpleSkillStatus list and the fourteen
// synchronised variables of the player's layout, hooks on bubbleStatus and isKinematic, and the
// player's commands and calls (without CmdFlyOtherPlayer) under the class name "PlayerController".
// Header only, so that the fuzz targets can use it without the test support library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/SimpleSkillStatusCodec.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/Synced.h"
#include "platform/net/object/SyncedList.h"
#include "platform/physics/RigidBody.h"
#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/SkillType.h"
#include "systems/skill/SimpleSkillStatus.h"

namespace testsupport {

class NetPlayerShape : public engine::Cloneable<NetPlayerShape, net::NetBehaviour> {
 public:
  // Each id below hashes this name together with a function name, so changing either text changes
  // the id that is sent.
  static constexpr std::u16string_view kClass = u"PlayerController";
  static constexpr std::uint16_t kCmdBubbleEffect = net::StableHash16(kClass, u"CmdBubbleEffect");
  static constexpr std::uint16_t kCmdSetIsFloating = net::StableHash16(kClass, u"CmdSetIsFloating");
  static constexpr std::uint16_t kCmdAddEnergy = net::StableHash16(kClass, u"CmdAddEnergy");
  static constexpr std::uint16_t kCmdUseEnergy = net::StableHash16(kClass, u"CmdUseEnergy");
  static constexpr std::uint16_t kCmdSetReady = net::StableHash16(kClass, u"CmdSetReady");
  static constexpr std::uint16_t kCmdSwitchReady = net::StableHash16(kClass, u"CmdSwitchReady");
  static constexpr std::uint16_t kCmdSetKinematic = net::StableHash16(kClass, u"CmdSetKinematic");
  static constexpr std::uint16_t kCmdSetLoadingComplete = net::StableHash16(kClass, u"CmdSetLoadingComplete");
  static constexpr std::uint16_t kRpcAcc = net::StableHash16(kClass, u"RpcAcc");
  static constexpr std::uint16_t kRpcGiant = net::StableHash16(kClass, u"RpcGiant");
  static constexpr std::uint16_t kRpcFly = net::StableHash16(kClass, u"RpcFly");
  // The hashed text has the underscore and the longer name; the shorter constant and stub names
  // play no part in the id.
  static constexpr std::uint16_t kTargetFoodBar = net::StableHash16(kClass, u"Target_FoodBarUIAnimation");
  static constexpr std::uint16_t kTargetUseEnergy = net::StableHash16(kClass, u"TargetUseEnergy");

  NetPlayerShape() = default;
  // The plain members are copied as well, so a copy begins with the source's calls,
  // bubbleHookSetsAgain, indexAtStart and frameBeforeStart.
  NetPlayerShape(const NetPlayerShape&) = default;

  net::SyncedList<systems::SimpleSkillStatus> skillList{this};
  // The number in each Synced type is the variable's bit, and it must stay unique within the
  // class.
  net::Synced<std::int32_t, 0> playerIndex{this};
  net::Synced<std::optional<std::string>, 1> DisplayName{this};
  // The check accepts 0 to 100, both ends included, and refuses -1 or 101.
  net::Synced<std::int32_t, 2> starRank{this, 0, [](const std::int32_t& v) { return v >= 0 && v <= 100; }};
  net::Synced<systems::ColorType, 3> skin_color{this, systems::ColorType::Yellow};
  net::Synced<systems::BodyType, 4> skin_Body{this, systems::BodyType::C00};
  net::Synced<std::int32_t, 5> skin_Eyes{this};
  net::Synced<std::int32_t, 6> skin_Mouth{this};
  net::Synced<bool, 7> bubbleStatus{this, false, &NetPlayerShape::BubbleEffectImpl};
  net::Synced<bool, 8> IsFloating{this};
  net::Synced<systems::SkillType, 9> CurrentSkill{this};
  net::Synced<float, 10> currentEnergy{this};
  net::Synced<bool, 11> ready{this};
  // Starts true, so the first real change is to false.
  net::Synced<bool, 12> isKinematic{this, true, &NetPlayerShape::KinematicChanged};
  net::Synced<bool, 13> loadingComplete{this};
  // Two variables with the same bit stop the build here. The list is written by hand, so a new
  // variable is checked only once it is added.
  static_assert(net::DistinctSyncedBits<decltype(playerIndex), decltype(DisplayName), decltype(starRank),
                                        decltype(skin_color), decltype(skin_Body), decltype(skin_Eyes),
                                        decltype(skin_Mouth), decltype(bubbleStatus), decltype(IsFloating),
                                        decltype(CurrentSkill), decltype(currentEnergy), decltype(ready),
                                        decltype(isKinematic), decltype(loadingComplete)>());

  // What ran on this copy: bodies and hooks, in order.
  std::vector<std::string> calls;
  // The hook of bubbleStatus sets the value back from inside itself.
  bool bubbleHookSetsAgain = false;
  // playerIndex as OnStart saw it, and whether a frame ran before the start.
  std::optional<std::int32_t> indexAtStart;
  // Stays true once set; nothing in this class resets it.
  bool frameBeforeStart = false;

  // The table is built on the first call and shared by all instances. The names repeat the texts
  // hashed into the ids above and must be spelled the same, or a stub would send an id that
  // belongs to no entry.
  static const net::NetFunctionTable& Table() {
    static const net::NetFunctionTable table(
        kClass, {
                    net::Command(u"CmdBubbleEffect", &NetPlayerShape::UserCmdBubbleEffect),
                    net::Command(u"CmdSetIsFloating", &NetPlayerShape::UserCmdSetIsFloating),
                    net::Command(u"CmdAddEnergy", &NetPlayerShape::UserCmdAddEnergy),
                    net::Command(u"CmdUseEnergy", &NetPlayerShape::UserCmdUseEnergy),
                    net::Command(u"CmdSetReady", &NetPlayerShape::UserCmdSetReady),
                    net::Command(u"CmdSwitchReady", &NetPlayerShape::UserCmdSwitchReady),
                    net::Command(u"CmdSetKinematic", &NetPlayerShape::UserCmdSetKinematic),
                    net::Command(u"CmdSetLoadingComplete", &NetPlayerShape::UserCmdSetLoadingComplete),
                    net::Remote(u"RpcAcc", &NetPlayerShape::UserRpcAcc),
                    net::Remote(u"RpcGiant", &NetPlayerShape::UserRpcGiant),
                    net::Remote(u"RpcFly", &NetPlayerShape::UserRpcFly),
                    net::Targeted(u"Target_FoodBarUIAnimation", &NetPlayerShape::UserTargetFoodBar),
                    net::Targeted(u"TargetUseEnergy", &NetPlayerShape::UserTargetUseEnergy),
                });
    return table;
  }
  const net::NetFunctionTable* Functions() const override { return &Table(); }

  // Stubs
  bool CmdBubbleEffect(bool active) { return SendCommand(kCmdBubbleEffect, active); }
  // Like the other stubs, this only sends and returns the result of the send; currentEnergy is
  // written in UserCmdAddEnergy, not here.
  bool CmdAddEnergy(float amount) { return SendCommand(kCmdAddEnergy, amount); }
  bool CmdUseEnergy() { return SendCommand(kCmdUseEnergy); }
  bool CmdSetReady(bool value) { return SendCommand(kCmdSetReady, value); }
  bool CmdSwitchReady() { return SendCommand(kCmdSwitchReady); }
  bool CmdSetKinematic(bool value) { return SendCommand(kCmdSetKinematic, value); }
  bool RpcGiant() { return SendRpc(kRpcGiant); }
  bool RpcFly() { return SendRpc(kRpcFly); }
  bool TargetFoodBar(std::int32_t skill) { return SendTargetRpc(kTargetFoodBar, skill); }
  bool TargetUseEnergy() { return SendTargetRpc(kTargetUseEnergy); }

 protected:
  // Keeps the index as it was at this moment, so a test can tell whether the synchronised value
  // had arrived before the start.
  void OnStart() override { indexAtStart = playerIndex.Get(); }
  void OnFrame() override {
    // An empty indexAtStart means OnStart has not run yet on this copy.
    if (!indexAtStart) frameBeforeStart = true;
  }

 private:
  void UserCmdBubbleEffect(bool active) {
    // Logged before the assignment, so a hook line caused by it comes after the command's own
    // line.
    calls.push_back(std::string("CmdBubbleEffect(") + (active ? "1" : "0") + ")");
    bubbleStatus = active;
  }
  void UserCmdSetIsFloating(bool value) {
    calls.push_back("CmdSetIsFloating");
    IsFloating = value;
  }
  void UserCmdAddEnergy(float amount) {
    // std::to_string prints six decimals, so an amount of 0.5 is logged as
    // "CmdAddEnergy(0.500000)".
    calls.push_back("CmdAddEnergy(" + std::to_string(amount) + ")");
    // Adds to the value held here, with no upper or lower limit.
    currentEnergy = currentEnergy.Get() + amount;
  }
  // Logs only; currentEnergy keeps its value.
  void UserCmdUseEnergy() { calls.push_back("CmdUseEnergy"); }
  void UserCmdSetReady(bool value) {
    calls.push_back(std::string("CmdSetReady(") + (value ? "1" : "0") + ")");
    ready = value;
  }
  void UserCmdSwitchReady() {
    calls.push_back("CmdSwitchReady");
    // Flips the value held where the body runs, not one the caller sent, so two calls in a row
    // cancel out.
    ready = !ready.Get();
  }
  void UserCmdSetKinematic(bool value) {
    calls.push_back("CmdSetKinematic");
    isKinematic = value;
  }
  void UserCmdSetLoadingComplete(bool value) {
    calls.push_back("CmdSetLoadingComplete");
    loadingComplete = value;
  }
  void UserRpcAcc() { calls.push_back("RpcAcc"); }
  void UserRpcGiant() { calls.push_back("RpcGiant"); }
  void UserRpcFly() { calls.push_back("RpcFly"); }
  // Logs the full function name, as in "Target_FoodBarUIAnimation(3)", rather than the stub's
  // name.
  void UserTargetFoodBar(std::int32_t skill) { calls.push_back("Target_FoodBarUIAnimation(" + std::to_string(skill) + ")"); }
  void UserTargetUseEnergy() { calls.push_back("TargetUseEnergy"); }

  void BubbleEffectImpl(const bool& oldValue, const bool& newValue) {
    calls.push_back(std::string("bubbleHook ") + (oldValue ? "1" : "0") + "->" + (newValue ? "1" : "0"));
    // After a change from 0 to 1 this writes 0 again while the hook is still running. The flag is
    // not cleared, so every run of the hook writes the opposite value, and whether that nests
    // rests on how Synced treats a set made inside its own hook.
    if (bubbleHookSetsAgain) bubbleStatus = !newValue;
  }
  void KinematicChanged(const bool& /*oldValue*/, const bool& newValue) {
    calls.push_back(std::string("kinematicHook ") + (newValue ? "1" : "0"));
    // The body is optional: without a RigidBody the change is only logged.
    if (auto* body = GetComponent<physics::RigidBody>()) body->SetIsKinematic(newValue);
  }
};

}  // namespace testsupport
