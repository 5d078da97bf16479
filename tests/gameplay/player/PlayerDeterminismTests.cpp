// Six players (five computer players and the autoplayed local one) run 60 simulated seconds on a walled
// 30 x 20 arena, gathering energy and using skills: one seed gives the same run every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/PlayerArenaWorld.h"

namespace {

using gameplay::PlayerController;

class Hash {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
  void Add(int i) { Add(&i, sizeof i); }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

// Per simulated second, the hash of every player's pose, energy, skill and knock-out state, and of the
// ground's colours.
std::vector<std::uint64_t> RunSixPlayers(std::uint64_t seed) {
  testsupport::PlayerArenaWorld arena({.autoplay = true});
  testsupport::SessionPeer& host = arena.Host();
  gameplay::GroundBlockController& ground = host.Ground();
  host.Do([&] {
    host.Engine().GetRandom().Seed(seed);
    ground.GenerateOrReset({30, 20});
  });
  std::vector<PlayerController*> players{arena.Local()};
  for (int seat = 1; seat < 6; ++seat) players.push_back(arena.CreateComputer(seat));
  for (std::size_t i = 0; i < players.size(); ++i) {
    arena.Release(*players[i], {static_cast<float>(i) * 4.0f - 10.0f, 0.05f, 0.0f});
  }
  std::vector<std::uint64_t> seconds;
  const int framesPerSecond = 60;
  for (int s = 0; s < 60; ++s) {
    for (int f = 0; f < framesPerSecond; ++f) {
      if (f == 0 && s % 2 == 1) {
        host.Do([&] {
          for (PlayerController* p : players) p->CmdAddEnergy(1.0f);
        });
      }
      host.Step(1.0 / 60.0);
    }
    Hash h;
    for (PlayerController* p : players) {
      const engine::Vec3 at = p->GetTransform().Position();
      h.Add(at.x);
      h.Add(at.y);
      h.Add(at.z);
      h.Add(p->GetTransform().Rotation().y);
      h.Add(p->currentEnergy.Get());
      h.Add(static_cast<int>(p->CurrentSkill.Get()));
      h.Add(p->IsFlying ? 1 : 0);
    }
    for (int x = 0; x < 30; ++x) {
      for (int y = 0; y < 20; ++y) h.Add(ground.Grid().Color(x, y));
    }
    seconds.push_back(h.Value());
  }
  // The run did something: the players moved inside the walls and someone used a skill.
  for (PlayerController* p : players) {
    const engine::Vec3 at = p->GetTransform().Position();
    if (at.x < 900.0f) EXPECT_LT(std::fabs(at.x), 16.0f);
  }
  EXPECT_GT(arena.World().CountLines("Draw SKill on server"), 0u);
  int painted = 0;
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 20; ++y) painted += ground.Grid().Color(x, y) >= 0 ? 1 : 0;
  }
  EXPECT_GT(painted, 100);
  return seconds;
}

TEST(PlayerDeterminism, OneSeedOneRunAnotherSeedAnother) {
  const std::vector<std::uint64_t> first = RunSixPlayers(11);
  const std::vector<std::uint64_t> again = RunSixPlayers(11);
  const std::vector<std::uint64_t> other = RunSixPlayers(12);
  ASSERT_EQ(first.size(), 60u);
  for (std::size_t s = 0; s < first.size(); ++s) EXPECT_EQ(first[s], again[s]) << "second " << s;
  EXPECT_NE(first.back(), other.back());
}

}  // namespace
