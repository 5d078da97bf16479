// Six players (five computer players and the autoplayed local one) run 60 simulated seconds on a walled
// 30 x 20 arena, gathering energy and using skills: one seed gives the same run every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/input/AutoPlay.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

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

void BuildArena() {
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Current();
  physics::LayerMatrix layers = physics.Layers();
  for (int other = 0; other < physics::LayerMatrix::kLayers; ++other) layers.Set(14, other, other == 14);
  layers.Set(9, 9, false);
  physics.SetLayerMatrix(layers);
  engine::Node* floor = engine::Node::Create("Ground");
  floor->SetTag("GroundBlock");
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<physics::BoxCollider>()->SetSize({30, 1, 20});
  struct Wall {
    engine::Vec3 at, size;
  };
  for (const Wall& w : {Wall{{0, 1, 10.5f}, {32, 2, 1}}, Wall{{0, 1, -10.5f}, {32, 2, 1}},
                        Wall{{15.5f, 1, 0}, {1, 2, 22}}, Wall{{-15.5f, 1, 0}, {1, 2, 22}}}) {
    engine::Node* wall = engine::Node::Create("Wall");
    wall->GetTransform().SetPosition(w.at);
    wall->AddComponent<physics::BoxCollider>()->SetSize(w.size);
  }
}

// Per simulated second, the hash of every player's pose, energy, skill and knock-out state.
std::vector<std::uint64_t> RunSixPlayers(std::uint64_t seed) {
  SessionWorld world(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) { o.scriptedRules = true; });
  EXPECT_TRUE(world.HostRoom());
  testsupport::SessionPeer& host = world.Host();
  host.Do([&] {
    BuildArena();
    engine::Node::Create("AutoPlay")->AddComponent<gameplay::AutoPlay>()->forceOn = true;
    host.App().StartGame();
  });
  EXPECT_TRUE(world.StepUntil([&] {
    return host.App().CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
  }));
  std::vector<PlayerController*> players;
  host.Do([&] {
    host.Engine().GetRandom().Seed(seed);
    players.push_back(host.Registry().GetPlayer(0));
    for (int seat = 1; seat < 6; ++seat) players.push_back(host.Manager().CreateAIPlayer(seat));
  });
  host.Step(0.02);
  host.Do([&] {
    for (std::size_t i = 0; i < players.size(); ++i) {
      PlayerController* p = players[i];
      p->CmdSetKinematic(false);
      p->initPosition = {static_cast<float>(i) * 4.0f - 10.0f, 0.05f, 0.0f};
      p->Body()->SetPosition(p->initPosition);
    }
  });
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
    seconds.push_back(h.Value());
  }
  // The run did something: the players moved inside the walls and someone used a skill.
  for (PlayerController* p : players) {
    const engine::Vec3 at = p->GetTransform().Position();
    if (at.x < 900.0f) EXPECT_LT(std::fabs(at.x), 16.0f);
  }
  EXPECT_GT(world.CountLines("Draw SKill on server"), 0u);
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
