// What a guest may send the host, forged by a hand-driven peer over the in-memory transport: every row
// leaves no crash, only the expected rate-limited lines, the host's other state unchanged and the
// second guest unaffected.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/WishModeMessage.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/Transport.h"
#include "systems/player/PlayerNameRules.h"
#include "systems/skill/SkillSystem.h"
#include "tests/support/NetForge.h"
#include "tests/support/NetTestPeer.h"
#include "tests/support/RecordingTeamPlayerPanelLink.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::ChangeSkinMessage;
using gameplay::CreatePlayerMessage;
using gameplay::PlayerController;
using systems::ColorType;
using systems::SkillType;

class GuestInput : public ::testing::Test {
 protected:
  GuestInput() : world_(testsupport::SessionTransport::Memory, 2) {
    EXPECT_TRUE(world_.HostRoom());
    forger_ = std::make_unique<testsupport::NetTestPeer>("forger",
                                                          std::make_shared<net::MemoryTransport>(world_.Hub(), "forger"));
    forger_->Manager().networkAddress = "host";
    world_.AlsoStep([this] { forger_->Step(); });
    forger_->Do([&] { forger_->Manager().StartClient(); });
    EXPECT_TRUE(world_.StepUntil([&] { return forger_->Client().IsReady() && Host().Server().ConnectionCount() == 2; }));
  }
  testsupport::SessionPeer& Host() { return world_.Host(); }
  testsupport::SessionPeer& Second() { return world_.Guest(1); }
  template <class T>
  void Forge(const T& message) {
    forger_->Do([&] { forger_->Client().Send(message); });
    world_.Step(3);
  }
  void ForgeBytes(const std::vector<std::uint8_t>& packet) {
    forger_->Do([&] { forger_->Transport()->ClientSend(packet, 0); });
    world_.Step(3);
  }
  PlayerController* HostSeat(int seat) { return Host().Registry().GetPlayer(seat); }

  testsupport::SessionWorld world_;
  std::unique_ptr<testsupport::NetTestPeer> forger_;
};

TEST_F(GuestInput, AForgedPlayerRequestIsMadeSafeAndASecondOneIgnored) {
  world_.ExpectError("Spawn of an unknown asset id");
  std::string name = "<size=200>";
  name += std::string(5000 - name.size(), 'n');
  CreatePlayerMessage forged{static_cast<ColorType>(9), -1, 1000, name,
                             std::vector<systems::SimpleSkillStatus>{{SkillType::Giant, 99},
                                                                     {SkillType::Giant, 1},
                                                                     {static_cast<SkillType>(7), 1},
                                                                     {SkillType::Bomb, -3}}};
  Forge(forged);
  PlayerController* seat1 = HostSeat(1);
  ASSERT_NE(seat1, nullptr);
  const int giantLevels = Host().Skills().GetSkill(SkillType::Giant).MaxLevel();
  EXPECT_EQ(seat1->skin_color.Get(), ColorType::Yellow);  // the seat's colour, not the wish
  EXPECT_EQ(seat1->skin_Eyes.Get(), 0);
  EXPECT_EQ(seat1->skin_Mouth.Get(), 0);
  EXPECT_EQ(seat1->DisplayName.Get(), std::optional<std::string>(systems::PlayerNameRules::Sanitize(name)));
  ASSERT_EQ(seat1->skillList.Count(), 2u);
  EXPECT_EQ(seat1->skillList[0], (systems::SimpleSkillStatus{SkillType::Giant, giantLevels - 1}));
  EXPECT_EQ(seat1->skillList[1], (systems::SimpleSkillStatus{SkillType::Bomb, 0}));

  Forge(CreatePlayerMessage{ColorType::Blue, 0, 0, "again", std::vector<systems::SimpleSkillStatus>{}});
  EXPECT_EQ(Host().Registry().Count(), 2);
  EXPECT_EQ(HostSeat(1), seat1);
  EXPECT_EQ(world_.CountLines("A second CreatePlayerMessage from connection 1 was ignored"), 1u);
}

TEST_F(GuestInput, SkinWishAndHostOnlyMessagesAreChecked) {
  world_.ExpectError("Spawn of an unknown asset id");
  Forge(CreatePlayerMessage{ColorType::Yellow, 0, 0, "Forger", std::vector<systems::SimpleSkillStatus>{}});
  ASSERT_TRUE(world_.Join(1));
  const auto hostSeats = [&] { return Host().Seats(); };
  const auto before = hostSeats();
  ASSERT_TRUE(world_.StepUntil([&] { return Second().Seats() == before; }));
  PlayerController* own = HostSeat(1);
  const ColorType held = own->skin_color.Get();

  struct Row {
    std::string name;
    std::function<void()> send;
    std::function<bool()> holds;
  };
  const std::vector<Row> rows = {
      {"another guest's seat", [&] { Forge(ChangeSkinMessage{2, ColorType::Pink, 1, 1}); },
       [&] { return hostSeats() == before && Second().Seats() == before; }},
      {"its own seat, eye 99", [&] { Forge(ChangeSkinMessage{1, held, 99, 0}); },
       [&] { return hostSeats() == before; }},
      {"a wish for an unknown mode", [&] { Forge(gameplay::WishModeMessage{"NoSuchMode", 1}); },
       [&] { return Host().Panel().calls.end() == std::find(Host().Panel().calls.begin(), Host().Panel().calls.end(), "ShowModeWish(1)"); }},
      {"a wish for another seat", [&] { Forge(gameplay::WishModeMessage{"CoOp", 2}); },
       [&] {
         const auto& calls = Second().Panel().calls;
         return std::find(calls.begin(), calls.end(), "ShowModeWish(2)") == calls.end();
       }},
      {"GameStartMessage to the host",
       [&] { Forge(gameplay::GameStartMessage{"CoOp", "PaintParade_TheBlots"}); },
       [&] { return !Host().App().isInGame; }},
      {"HitGroundMessage to the host",
       [&] { Forge(gameplay::HitGroundMessage{1, 1, 1, ColorType::Blue, systems::DyeLayer::Player}); },
       [&] { return !Host().Ground().lastHitGround.has_value(); }},
  };
  for (const Row& row : rows) {
    row.send();
    EXPECT_TRUE(row.holds()) << row.name;
    EXPECT_EQ(Second().Seats(), before) << row.name;
  }
  // Its own seat with another colour: the face is applied, the colour the host gave is kept.
  Forge(ChangeSkinMessage{1, ColorType::Purple, 1, 1});
  EXPECT_EQ(own->skin_color.Get(), held);
  EXPECT_EQ(own->skin_Eyes.Get(), 1);
  EXPECT_EQ(own->skin_Mouth.Get(), 1);
  ASSERT_TRUE(world_.StepUntil([&] {
    PlayerController* copy = Second().Registry().GetPlayer(1);
    return copy != nullptr && copy->skin_Eyes.Get() == 1 && copy->skin_color.Get() == held;
  }));
}

TEST_F(GuestInput, ACommandOnAnotherGuestsPlayerIsRefused) {
  world_.ExpectError("Spawn of an unknown asset id");
  Forge(CreatePlayerMessage{ColorType::Yellow, 0, 0, "Forger", std::vector<systems::SimpleSkillStatus>{}});
  ASSERT_TRUE(world_.Join(1));
  PlayerController* second = HostSeat(2);
  ASSERT_NE(second, nullptr);
  const std::uint32_t id = second->Identity()->networkId;
  static const std::vector<std::uint8_t> kTrue{1};
  ForgeBytes(testsupport::NetPacketOf({testsupport::NetEntryOf(
      net::NetInvokeCommand{id, second->ComponentIndex(), PlayerController::Id(u"CmdSetReady"), kTrue})}));
  world_.Step(3);
  EXPECT_FALSE(second->ready.Get());
  // Its own copy of the other player refuses to send at all.
  PlayerController* copy = Second().Registry().GetPlayer(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(Second().Do([&] { return copy->CmdSetReady(true); }));
  // The owner's own command goes through.
  PlayerController* ownCopy = Second().Registry().GetLocalPlayer();
  EXPECT_TRUE(Second().Do([&] { return ownCopy->CmdSetReady(true); }));
  ASSERT_TRUE(world_.StepUntil([&] { return second->ready.Get() && ownCopy->ready.Get(); }));
}

TEST_F(GuestInput, AFloodOfSkinMessagesIsHeldToTheBudget) {
  world_.ExpectError("Spawn of an unknown asset id");
  Forge(CreatePlayerMessage{ColorType::Yellow, 0, 0, "Forger", std::vector<systems::SimpleSkillStatus>{}});
  ASSERT_TRUE(world_.Join(1));
  world_.Step(5);
  const std::size_t refreshes = Second().Panel().calls.size();
  PlayerController* own = HostSeat(1);
  forger_->Do([&] {
    for (int i = 0; i < 100; ++i) forger_->Client().Send(ChangeSkinMessage{1, own->skin_color.Get(), i % 2, 0});
  });
  world_.Step(5);
  const std::size_t forwarded = Second().Panel().calls.size() - refreshes;
  EXPECT_GE(forwarded, 1u);
  EXPECT_LE(forwarded, static_cast<std::size_t>(gameplay::MurloNetworkManager::kGuestMessagesPerSecond));
  EXPECT_EQ(world_.CountLines("sends skin and mode messages faster than allowed"), 1u);
}

}  // namespace
