// The networked player: its state on the wire (host write, guest read), hooks, validators, commands and
// the side guards of its bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "content/player/PlayerTemplate.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetHex.h"
#include "tests/support/NetTestManager.h"
#include "tests/support/SessionWorld.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using gameplay::PlayerController;
using systems::ColorType;
using systems::SkillType;
using testsupport::NetHexBytes;
using testsupport::NetHexText;

// A player spawned on a host without a transport (so that it marks and records), and an unspawned copy
// that reads as a guest's copy does.
class PlayerState : public testsupport::HeadlessEngineTest {
 protected:
  PlayerState() {
    // No application object here: the template's injecter has nothing to inject from.
    ExpectError("ApplicationAutoInjecter needs the ApplicationController");
    auto* manager = engine::Node::Create("Manager")->AddComponent<testsupport::NetTestManager>();
    manager->StartHost();
    engine::Template& t = content::DefinePlayerTemplate();
    engine::Node* node = engine::Instantiate(t.Root());
    EXPECT_TRUE(net::NetWorld::Of(E()).Server().Spawn(*node));
    host_ = node->GetComponent<PlayerController>();
    guestNode_ = engine::Instantiate(t.Root());
    guest_ = guestNode_->GetComponent<PlayerController>();
  }

  Bytes Write(bool initial) {
    net::NetWriter w;
    EXPECT_TRUE(host_->WriteState(w, initial));
    host_->ClearPendingState();
    return Bytes(w.Data().begin(), w.Data().end());
  }
  bool Read(const Bytes& bytes, bool initial) {
    net::NetReader r(bytes);
    return guest_->ReadState(r, initial);
  }

  PlayerController* host_ = nullptr;
  PlayerController* guest_ = nullptr;
  engine::Node* guestNode_ = nullptr;
};

TEST_F(PlayerState, GoldenBytesHostWriteGuestRead) {
  host_->SetPlayerInfo(2, false, ColorType::Blue, 3, 1, "Ann", {{SkillType::Giant, 1}, {SkillType::Bomb, 2}});
  host_->starRank = 7;
  host_->bubbleStatus = true;
  struct Row {
    std::string name;
    std::function<void()> change;  // none: the initial state
    std::string hex;
    std::function<bool()> readBack;
  };
  const std::vector<Row> rows = {
      {"initial state (62 bytes)", nullptr,
       "02 00 00 00 01 00 00 00 01 00 00 00 03 00 00 00 02 00 00 00 02 00 00 00 04 00 41 6e 6e 07 00 00 00 01 00 "
       "00 00 00 00 00 00 03 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 01 00",
       [&] {
         return guest_->playerIndex.Get() == 2 && guest_->DisplayName.Get() == std::optional<std::string>("Ann") &&
                guest_->starRank.Get() == 7 && guest_->skin_color.Get() == ColorType::Blue &&
                guest_->skin_Eyes.Get() == 3 && guest_->skin_Mouth.Get() == 1 && guest_->bubbleStatus.Get() &&
                guest_->skillList.Count() == 2 && guest_->skillList[1].type == SkillType::Bomb && guest_->isKinematic.Get();
       }},
      {"ready := true", [&] { host_->ready = true; }, "00 00 00 00 00 08 00 00 00 00 00 00 01",
       [&] { return guest_->ready.Get(); }},
      {"CurrentSkill := Giant, currentEnergy := 2.5",
       [&] {
         host_->CurrentSkill = SkillType::Giant;
         host_->currentEnergy = 2.5f;
       },
       "00 00 00 00 00 06 00 00 00 00 00 00 01 00 00 00 00 00 20 40",
       [&] { return guest_->CurrentSkill.Get() == SkillType::Giant && guest_->currentEnergy.Get() == 2.5f; }},
      {"skillList[1] := (Bomb, 3), no variable",
       [&] { host_->skillList.Set(1, {SkillType::Bomb, 3}); },
       "01 00 00 00 03 01 00 00 00 03 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00",
       [&] { return guest_->skillList[1].level == 3; }},
      {"bubbleStatus := false, isKinematic := false",
       [&] {
         host_->bubbleStatus = false;
         host_->isKinematic = false;
       },
       "00 00 00 00 80 10 00 00 00 00 00 00 00 00",
       [&] { return !guest_->bubbleStatus.Get() && !guest_->isKinematic.Get(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool initial = !row.change;
    if (row.change) row.change();
    const Bytes bytes = Write(initial);
    EXPECT_EQ(NetHexText(bytes), row.hex);
    ASSERT_TRUE(Read(NetHexBytes(row.hex), initial));
    EXPECT_TRUE(row.readBack());
  }
}

TEST_F(PlayerState, HooksRunOnlyOnAChangeOnTheHostAndOnAGuest) {
  auto* guestBody = guestNode_->GetComponent<physics::RigidBody>();
  Read(Write(true), true);
  // A guest receiving the flag it has does not touch the body.
  guestBody->SetIsKinematic(false);
  host_->ready = true;
  Read(Write(false), false);
  EXPECT_FALSE(guestBody->IsKinematic());
  // A change runs the hooks: the body follows, the bubble shows.
  host_->isKinematic = false;
  host_->bubbleStatus = true;
  guestBody->SetIsKinematic(true);
  Read(Write(false), false);
  EXPECT_FALSE(guestBody->IsKinematic());
  EXPECT_TRUE(guest_->bubbleEffect->ActiveSelf());
  EXPECT_FALSE(guest_->colorEffectRoot->ActiveSelf());
  // On the host, whose own client runs, at once; the same value marks nothing.
  auto* hostBody = host_->GetComponent<physics::RigidBody>();
  EXPECT_FALSE(hostBody->IsKinematic());
  EXPECT_TRUE(host_->bubbleEffect->ActiveSelf());
  host_->bubbleStatus = true;
  EXPECT_EQ(host_->DirtyMask(), 0u);
}

TEST_F(PlayerState, ARefusedValueKeepsTheOldOne) {
  struct Case {
    std::string name;
    std::function<void()> set;
    std::function<bool()> unchanged;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"seat 6", [&] { host_->playerIndex = 6; }, [&] { return guest_->playerIndex.Get() == 0; }},
      {"seat -1", [&] { host_->playerIndex = -1; }, [&] { return guest_->playerIndex.Get() == 0; }},
      {"a name the rules change", [&] { host_->DisplayName = std::string("Ann\x01"); },
       [&] { return !guest_->DisplayName.Get().has_value(); }},
      {"star rank 10000", [&] { host_->starRank = 10000; }, [&] { return guest_->starRank.Get() == 0; }},
      {"colour 5", [&] { host_->skin_color = static_cast<ColorType>(5); },
       [&] { return guest_->skin_color.Get() == ColorType::Yellow; }},
      {"body 1", [&] { host_->skin_Body = static_cast<systems::BodyType>(1); },
       [&] { return guest_->skin_Body.Get() == systems::BodyType::C00; }},
      {"eye -1", [&] { host_->skin_Eyes = -1; }, [&] { return guest_->skin_Eyes.Get() == 0; }},
      {"skill 6", [&] { host_->CurrentSkill = static_cast<SkillType>(6); },
       [&] { return guest_->CurrentSkill.Get() == SkillType::NoSkill; }},
      {"energy NaN", [&] { host_->currentEnergy = nan; }, [&] { return guest_->currentEnergy.Get() == 0.0f; }},
      {"energy 5.5", [&] { host_->currentEnergy = 5.5f; }, [&] { return guest_->currentEnergy.Get() == 0.0f; }},
  };
  Read(Write(true), true);
  for (const Case& c : cases) {
    c.set();
    // A valid change in the same update still lands.
    host_->ready = !host_->ready.Get();
    const bool ready = host_->ready.Get();
    EXPECT_TRUE(Read(Write(false), false)) << c.name;
    EXPECT_TRUE(c.unchanged()) << c.name;
    EXPECT_EQ(guest_->ready.Get(), ready) << c.name;
    // Back to a valid value for the next case.
    host_->playerIndex = 0;
    host_->DisplayName = std::nullopt;
    host_->starRank = 0;
    host_->skin_color = ColorType::Yellow;
    host_->skin_Body = systems::BodyType::C00;
    host_->skin_Eyes = 0;
    host_->CurrentSkill = SkillType::NoSkill;
    host_->currentEnergy = 0.0f;
    Read(Write(false), false);
  }
}

TEST_F(PlayerState, BodiesRunWhereTheirSideIsAndLogTheGuardTextsElsewhere) {
  // The host's bodies, run through the layer's receive path.
  const auto invoke = [](PlayerController& p, std::u16string_view name, const Bytes& args) {
    return p.InvokeLocally(PlayerController::Id(name), args);
  };
  EXPECT_TRUE(invoke(*host_, u"CmdSetReady", {1}));
  EXPECT_TRUE(host_->ready.Get());
  EXPECT_TRUE(invoke(*host_, u"CmdSwitchReady", {}));
  EXPECT_FALSE(host_->ready.Get());
  EXPECT_TRUE(invoke(*host_, u"CmdBubbleEffect", {1}));
  EXPECT_TRUE(host_->bubbleStatus.Get());
  EXPECT_TRUE(invoke(*host_, u"CmdSetIsFloating", {1}));
  EXPECT_TRUE(host_->IsFloating.Get());
  EXPECT_TRUE(invoke(*host_, u"CmdSetKinematic", {0}));
  EXPECT_FALSE(host_->isKinematic.Get());
  EXPECT_TRUE(invoke(*host_, u"CmdSetLoadingComplete", {1}));
  EXPECT_TRUE(host_->loadingComplete.Get());
  // The stand-in energy body: finite amounts, kept within 0-5.
  const auto energy = [&](float amount) {
    net::NetWriter w;
    w.WriteFloat(amount);
    return invoke(*host_, u"CmdAddEnergy", Bytes(w.Data().begin(), w.Data().end()));
  };
  energy(3.0f);
  energy(4.0f);
  EXPECT_EQ(host_->currentEnergy.Get(), 5.0f);
  energy(std::numeric_limits<float>::infinity());
  EXPECT_EQ(host_->currentEnergy.Get(), 5.0f);
  energy(-9.0f);
  EXPECT_EQ(host_->currentEnergy.Get(), 0.0f);
  // No CmdFlyOtherPlayer on the wire.
  EXPECT_FALSE(invoke(*host_, u"CmdFlyOtherPlayer", {}));
}

TEST(PlayerGuards, BodiesOnTheWrongSideLogThePartsTexts) {
  engine::LogCapture capture{engine::LogCapture::Stderr::Silence};
  testsupport::HeadlessEngine headless("guards");
  auto* player = engine::Instantiate(content::DefinePlayerTemplate().Root())->GetComponent<PlayerController>();
  EXPECT_TRUE(player->InvokeLocally(PlayerController::Id(u"CmdSetReady"), Bytes{1}));
  EXPECT_FALSE(player->ready.Get());
  EXPECT_TRUE(player->InvokeLocally(PlayerController::Id(u"RpcFly"), Bytes{}));
  EXPECT_TRUE(player->InvokeLocally(PlayerController::Id(u"TargetUseEnergy"), Bytes{}));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Command CmdSetReady called on client."));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RPC RpcFly called on server."));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "TargetRPC TargetUseEnergy called on server."));
}

}  // namespace
