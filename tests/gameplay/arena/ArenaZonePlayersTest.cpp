// The zones with the real players of a hosted match: each player's sender carries its seat, and a jump
// pad makes the player that walks onto it jump.
#include <gtest/gtest.h>

#include "content/arena/ArenaZoneTemplates.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/PlayerArenaWorld.h"

namespace gameplay {
namespace {

constexpr double kStep = 0.02;

class ArenaZonePlayers : public ::testing::Test {
 protected:
  testsupport::PlayerArenaWorld arena_{{.walls = false}};

  template <class Fn>
  decltype(auto) Do(Fn&& fn) {
    return arena_.Host().Do(std::forward<Fn>(fn));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) arena_.Step(kStep);
  }
};

TEST_F(ArenaZonePlayers, EachSenderCarriesItsPlayersSeat) {
  PlayerController* local = arena_.Local();
  PlayerController* computer = arena_.CreateComputer(3);
  ASSERT_NE(local, nullptr);
  ASSERT_NE(computer, nullptr);
  ASSERT_NE(local->GetComponent<TriggerSender>(), nullptr);
  EXPECT_EQ(local->GetComponent<TriggerSender>()->id, 0);
  EXPECT_EQ(computer->GetComponent<TriggerSender>()->id, 3);
}

TEST_F(ArenaZonePlayers, AJumpPadMakesThePlayerJump) {
  PlayerController* p = arena_.CreateComputer(2);
  ASSERT_NE(p, nullptr);
  Do([&] {
    content::DefineArenaZoneTemplates();
    engine::Instantiate(engine::Template::Find("zone/JumpPad")->Root(), {6, 0, 6}, engine::Quat::Identity());
  });
  // Released away from the pad, then slid onto it.
  arena_.Release(*p, {0, 0.05f, 0});
  Steps(2);
  EXPECT_FALSE(p->IsJumpping);
  Do([&] {
    p->Body()->SetPosition({6, 0.05f, 6});
    p->Body()->SetVelocity({});
  });
  bool rose = false;
  for (int i = 0; i < 10 && !rose; ++i) {
    Steps(1);
    rose = p->jumpRoutine.Valid() && p->Body()->Velocity().y > 40.0f;
  }
  EXPECT_TRUE(rose);
}

}  // namespace
}  // namespace gameplay
