// The player registry on one engine: its order, lookups, colour lists and start circle, and the seat
// colour rules of the network manager that read it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/player/PlayerTemplate.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "systems/player/PlayerSystem.h"
#include "systems/player/PlayerStatus.h"
#include "systems/persistence/PrefsMapper.h"
#include "tests/support/RecordingSessionViews.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using gameplay::RuntimePlayerSystem;
using systems::ColorType;
using testsupport::SessionTransport;
using testsupport::SessionPeer;
using testsupport::SessionWorld;

constexpr ColorType Y = ColorType::Yellow;
constexpr ColorType B = ColorType::Blue;
constexpr ColorType G = ColorType::Green;
constexpr ColorType P = ColorType::Pink;
constexpr ColorType U = ColorType::Purple;
constexpr ColorType N = ColorType::NoColor;

struct Seat {
  int seat;
  ColorType colour;
  bool computer = false;
  bool local = false;
};

class Registry : public ::testing::Test {
 protected:
  Registry()
      : world_(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) {
          o.editContent = [](testsupport::SystemsContent& c) {
            systems::PlayModeData pairs = c.player.playMode.front();
            pairs.id = "Pairs";
            pairs.teams = 2;
            pairs.players = 2;
            c.player.playMode.push_back(pairs);
            systems::PlayModeData threes = pairs;
            threes.id = "ThreePairs";
            threes.teams = 3;
            c.player.playMode.push_back(threes);
          };
        }),
        scope_(world_.Host().Engine()) {}

  RuntimePlayerSystem& R() { return world_.Host().Registry(); }
  gameplay::MurloNetworkManager& M() { return world_.Host().Manager(); }
  systems::PlayModeData Mode(const std::string& id) {
    for (const auto& m : world_.Host().Player().AllPlayMode()) {
      if (m.id == id) return m;
    }
    throw std::runtime_error("no mode " + id);
  }

  PlayerController* Add(const Seat& s) {
    engine::Node* node = engine::Instantiate(content::DefinePlayerTemplate().Root());
    auto* identity = node->GetComponent<net::NetIdentity>();
    identity->isLocalPlayerObject = s.local;
    identity->RefreshBehaviours();
    auto* player = node->GetComponent<PlayerController>();
    player->playerIndex = s.seat;
    player->skin_color = s.colour;
    player->isAI = s.computer;
    R().RegisterPlayer(s.seat, player);
    return player;
  }
  void AddAll(const std::vector<Seat>& seats) {
    for (const Seat& s : seats) Add(s);
  }
  std::vector<int> Order() {
    std::vector<int> out;
    for (auto* p : R().GetCurrentPlayers()) out.push_back(p->playerIndex.Get());
    return out;
  }

  SessionWorld world_;
  engine::EngineScope scope_;
};

TEST_F(Registry, AnEmptyRegistry) {
  EXPECT_EQ(R().GetLocalPlayer(), nullptr);
  EXPECT_EQ(R().CurrentLocalPlayerIndex(), 0);
  EXPECT_TRUE(R().IsAllLoadingComplete());
  EXPECT_TRUE(R().IsAllReady());
  EXPECT_EQ(R().GetNearestPlayer({1, 2, 3}), nullptr);
  EXPECT_TRUE(R().GetPlayersGrouped().empty());
  EXPECT_EQ(R().FindRandomPlayer(), nullptr);
}

TEST_F(Registry, InsertionOrderAReplacedSeatKeepsItsPlaceARemovalClosesTheGap) {
  AddAll({{3, Y}, {0, B}, {5, G}});
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 5}));
  PlayerController* again = Add({0, P});
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 5}));
  EXPECT_EQ(R().GetPlayer(0), again);
  R().UnRegisterPlayer(3);
  R().UnRegisterPlayer(4);  // absent: nothing
  EXPECT_EQ(Order(), (std::vector<int>{0, 5}));
  Add({3, U});
  EXPECT_EQ(Order(), (std::vector<int>{0, 5, 3}));
  // Each change refreshes the panel and the welcome view.
  EXPECT_EQ(world_.Host().Welcome().refreshes, 7);
}

TEST_F(Registry, ADestroyedPlayerLeavesItsSeatUnlessANewerOneTookIt) {
  const auto make = [](int seat) {
    engine::Node* node = engine::Instantiate(content::DefinePlayerTemplate().Root());
    auto* player = node->GetComponent<PlayerController>();
    player->playerIndex = seat;
    player->RegisterInRegistry();
    return player;
  };
  PlayerController* first = make(1);
  PlayerController* older = make(2);
  ASSERT_EQ(R().GetPlayer(1), first);
  PlayerController* newer = make(2);
  EXPECT_EQ(R().GetPlayer(2), newer);
  engine::Destroy(&first->GetNode());
  engine::Destroy(&older->GetNode());
  world_.Step();
  EXPECT_EQ(R().GetPlayer(1), nullptr);
  EXPECT_EQ(R().GetPlayer(2), newer);
  EXPECT_EQ(Order(), (std::vector<int>{2}));
}

TEST_F(Registry, TheLocalPlayerComputerPlayersAndReadiness) {
  PlayerController* computer = Add({0, Y, true, true});
  PlayerController* local = Add({1, B, false, true});
  PlayerController* other = Add({2, G});
  EXPECT_EQ(R().GetLocalPlayer(), local);
  // The computer flag is not looked at here.
  EXPECT_EQ(R().CurrentLocalPlayerIndex(), 0);
  EXPECT_EQ(R().GetAIPlayers(), (std::vector<PlayerController*>{computer}));
  EXPECT_EQ(R().CurrentInUseColor(), (std::vector<ColorType>{B, G}));

  // Only the others' flags count; the local player's own is not read.
  computer->ready = true;
  EXPECT_FALSE(R().IsAllReady());
  other->ready = true;
  EXPECT_TRUE(R().IsAllReady());
  local->ready = false;
  EXPECT_TRUE(R().IsAllReady());
  other->loadingComplete = true;
  computer->loadingComplete = true;
  EXPECT_FALSE(R().IsAllLoadingComplete());
  local->loadingComplete = true;
  EXPECT_TRUE(R().IsAllLoadingComplete());
}

TEST_F(Registry, GroupsComeLocalColourFirstAndCountLimitsThePlayers) {
  AddAll({{0, Y}, {1, B}, {2, B, false, true}, {3, G}});
  const auto groups = R().GetPlayersGrouped();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].first, B);
  EXPECT_EQ(groups[0].second.size(), 2u);
  EXPECT_EQ(groups[1].first, Y);
  EXPECT_EQ(groups[2].first, G);
  const auto firstTwo = R().GetPlayersGrouped(2);
  ASSERT_EQ(firstTwo.size(), 2u);
  EXPECT_EQ(firstTwo[0].first, B);
  EXPECT_EQ(firstTwo[0].second.size(), 1u);
  EXPECT_EQ(firstTwo[1].first, Y);
}

TEST_F(Registry, ColourLists) {
  struct Case {
    std::vector<Seat> seats;
    std::vector<ColorType> left;
    std::vector<ColorType> ordered;
  };
  const std::vector<Case> cases = {
      // The Part's example: humans in Yellow, Blue, Green.
      {{{0, Y}, {1, B}, {2, G}}, {B, G, P, U}, {Y, G, B, P, U}},
      // A team of two Blue listed once: the next colours keep consecutive indexes.
      {{{0, Y}, {1, B}, {2, B}, {3, P}}, {B, G, P, U}, {Y, P, B, G, U}},
      // Computer players' colours are not in use.
      {{{0, G}, {1, Y, true}}, {Y, B, P, U}, {G, Y, B, P, U}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (auto* p : R().GetCurrentPlayers()) R().UnRegisterPlayer(p->playerIndex.Get());
    AddAll(cases[i].seats);
    EXPECT_EQ(R().GetLeftColor(), cases[i].left) << i;
    EXPECT_EQ(R().GetOrderedLeftColor(), cases[i].ordered) << i;
    EXPECT_EQ(R().GetTeamIndexByColor(cases[i].ordered[1]), 1) << i;
  }
  EXPECT_EQ(R().GetTeamIndexByColor(N), 0);
}

TEST_F(Registry, ThreeTeamsOfTwoStandAt18DegreesEitherSideOfTheirDirection) {
  AddAll({{0, Y}, {1, Y}, {2, B}, {3, B}, {4, G}, {5, G}});
  // Yellow, Green, Blue: team indexes 0, 1, 2.
  const std::vector<std::pair<ColorType, double>> directions = {{Y, -90.0}, {G, 30.0}, {B, 150.0}};
  for (const auto& [colour, direction] : directions) {
    for (int member = 0; member < 2; ++member) {
      const engine::Vec3 at = R().GetPlayerInitPosition(50.0f, member, colour, 6, 2);
      EXPECT_FLOAT_EQ(at.y, 50.0f);
      EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 3.5, 1e-4);
      double angle = std::atan2(at.z, at.x) * 180.0 / std::numbers::pi;
      double expected = direction + (member == 0 ? -18.0 : 18.0);
      double diff = std::remainder(angle - expected, 360.0);
      EXPECT_NEAR(diff, 0.0, 1e-3) << static_cast<int>(colour) << " member " << member;
    }
  }
  // An odd team is centred on its first member: 0, -35, +35.
  const double first = std::atan2(R().GetPlayerInitPosition(50, 0, Y, 6, 3).z, R().GetPlayerInitPosition(50, 0, Y, 6, 3).x);
  const double second = std::atan2(R().GetPlayerInitPosition(50, 1, Y, 6, 3).z, R().GetPlayerInitPosition(50, 1, Y, 6, 3).x);
  EXPECT_NEAR(first * 180.0 / std::numbers::pi, -90.0, 1e-3);
  EXPECT_NEAR(second * 180.0 / std::numbers::pi, -125.0, 1e-3);
}

TEST_F(Registry, NearestPlayerTakesTheEarlierOnATie) {
  PlayerController* a = Add({0, Y});
  PlayerController* b = Add({1, B});
  a->GetTransform().SetPosition({2, 0, 0});
  b->GetTransform().SetPosition({-2, 0, 0});
  EXPECT_EQ(R().GetNearestPlayer({0, 0, 0}), a);
  EXPECT_EQ(R().GetNearestPlayer({-1, 0, 0}), b);
}

// The colour of a human seat, with the registry's counts at the moment of each call.
TEST_F(Registry, SeatColoursFollowTheTeams) {
  struct Case {
    std::string mode;
    ColorType host;
    std::vector<ColorType> seats1to5;
  };
  const std::vector<Case> cases = {
      {"TwoTeams", B, {B, B, Y, Y, Y}},
      {"Pairs", B, {B, Y, Y, N, N}},
      {"ThreePairs", G, {G, Y, Y, B, B}},
  };
  for (const Case& c : cases) {
    for (auto* p : R().GetCurrentPlayers()) R().UnRegisterPlayer(p->playerIndex.Get());
    const auto mode = Mode(c.mode);
    ASSERT_EQ(M().GetCurrentAvailableColor(0, c.host, mode), c.host);
    Add({0, c.host});
    for (int seat = 1; seat <= 5; ++seat) {
      const ColorType colour = M().GetCurrentAvailableColor(seat, U, mode);
      EXPECT_EQ(colour, c.seats1to5[static_cast<std::size_t>(seat - 1)]) << c.mode << " seat " << seat;
      Add({seat, colour});
    }
  }
}

TEST_F(Registry, AStoredNoColourHostBecomesYellowAndIsSaved) {
  EXPECT_EQ(M().GetCurrentAvailableColor(0, N, Mode("TwoTeams")), Y);
  EXPECT_EQ(world_.Host().Player().GetPlayerColor(), Y);
  EXPECT_EQ(systems::PrefsMapper::Load<systems::PlayerStatus>().color, Y);
}

TEST_F(Registry, AComputerPlayerTakesTheFirstColourWithRoomOrYellow) {
  const auto pairs = Mode("Pairs");
  AddAll({{0, B}, {1, B, true}});
  // Blue is full: the next colour in order.
  EXPECT_EQ(M().GetComAvailableColor(2, pairs), Y);
  AddAll({{2, Y}, {3, Y}, {4, G}, {5, G}});
  Add({6, P});
  Add({7, P});
  Add({8, U});
  Add({9, U});
  EXPECT_TRUE(R().GetComAvailableColors(pairs).empty());
  EXPECT_EQ(M().GetComAvailableColor(10, pairs), Y);
}

}  // namespace

namespace {

// Every colour of one recolouring comes from the colours before it: applied one by one, seat 2 would
// still find room in Blue.
TEST(Recolouring, EveryColourComesFromTheStateBeforeTheCall) {
  SessionWorld world(SessionTransport::Memory, 1);
  SessionPeer& host = world.Host();
  host.Do([&] {
    host.Player().ApplySkin("", "", B);
    host.Player().SetPlayMode("TwoTeams");
  });
  ASSERT_TRUE(world.HostRoom());
  host.Do([&] {
    for (int seat = 1; seat <= 3; ++seat) host.Manager().CreateAIPlayer(seat);
    host.Registry().GetPlayer(1)->skin_color = B;
    host.Registry().GetPlayer(2)->skin_color = B;
    host.Registry().GetPlayer(3)->skin_color = U;
    host.Manager().RefreshAllPlayerColor();
  });
  world.Step(3);
  const std::vector<ColorType> expected = {B, Y, Y, Y};
  for (int seat = 0; seat <= 3; ++seat) {
    EXPECT_EQ(host.Registry().GetPlayer(seat)->skin_color.Get(), expected[static_cast<std::size_t>(seat)]) << seat;
  }
}

}  // namespace
