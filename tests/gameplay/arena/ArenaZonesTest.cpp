// The arena's trigger zones and walls, driven through the physics world: what a pad, a bumper, a force
// zone and a wall push, who says "Ouch" and who shakes the camera, and a zone collider without a zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/arena/ArenaEffects.h"
#include "content/arena/ArenaLayers.h"
#include "content/arena/ArenaZoneTemplates.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/presentation/PooledTextEffect.h"
#include "gameplay/arena/zones/BounceForceTrigger.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/VirtualCamera.h"
#include "systems/texteffect/TextEffectSystem.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using engine::Vec3;

constexpr double kStep = 0.02;

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class ArenaZones : public testsupport::HeadlessEngineTest {
 protected:
  ArenaZones() {
    physics::PhysicsWorld& world = physics::PhysicsWorld::Current();
    world.SetGravity({});
    world.SetLayerMatrix(content::ArenaLayers::Matrix());
    content::DefineArenaZoneTemplates();
    content::DefineArenaEffectTemplates();
    words = engine::DataAsset::Create<systems::TextEffectSystem>();
    for (const char* w : {"textEffect/Splash", "textEffect/Pow", "textEffect/Ouch"}) {
      words->textEffect.emplace_back(engine::Template::Find(w));
    }
    engine::Node* rig = engine::Node::Create("RigCamera");
    rig->AddComponent<rig::VirtualCamera>();
    noise = rig->AddComponent<rig::CameraNoise>();
    noise->SetAmplitudeGain(0.0f);
  }

  // A small dynamic ball on the players' layer, as a player or a dye ball stands in a zone.
  TriggerSender* Sender(const std::string& tag, int seat, Vec3 at) {
    engine::Node* node = engine::Node::Create("Sender");
    node->SetTag(tag);
    node->SetLayer(content::ArenaLayers::kPlayer);
    node->GetTransform().SetPosition(at);
    node->AddComponent<physics::SphereCollider>()->SetRadius(0.02f);
    node->AddComponent<physics::RigidBody>();
    auto* sender = node->AddComponent<TriggerSender>();
    sender->id = seat;
    return sender;
  }

  engine::Node* Zone(const char* name, Vec3 at = {}) {
    engine::Node* node = engine::Instantiate(engine::Template::Find(name)->Root(), at, engine::Quat::Identity());
    for (TriggerableBase* zone : node->GetComponentsInChildren<TriggerableBase>(true)) zone->textEffectSystem = words;
    return node;
  }

  static Vec3 Velocity(TriggerSender& sender) { return sender.rigidBody()->Velocity(); }

  std::vector<PooledTextEffect*> Words() const { return engine::FindObjects<PooledTextEffect>(); }

  systems::TextEffectSystem* words = nullptr;
  rig::CameraNoise* noise = nullptr;
};

TEST_F(ArenaZones, PadsAndBumpersPushSayOuchAndShakeOnlyForTheLocalSeat) {
  struct Case {
    const char* name;
    const char* zone;
    const char* tag;
    int seat;
    Vec3 offset;  // from the zone's trigger centre
    Vec3 push;
    bool reacts;  // "Ouch" and, for seat 0, the shake
  };
  const Case cases[] = {
      {"pad ignores a dye ball", "zone/BouncePad", "DyeBall", 0, {}, {}, false},
      {"pad, local player", "zone/BouncePad", TagDefine::Player, 0, {0.5f, 0, 0}, {0, 30, 0}, true},
      {"pad, another seat", "zone/BouncePad", TagDefine::Player, 3, {}, {0, 30, 0}, true},
      {"bumper, player at its centre", "zone/Bumper", TagDefine::Player, 0, {}, {}, true},
      {"bumper, player to its right", "zone/Bumper", TagDefine::Player, 0, {1, 0.5f, 0}, {20, 0, 0}, true},
      {"bumper pushes anything", "zone/Bumper", "DyeBall", 2, {0, 0, -1}, {0, 0, -20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* zone = Zone(c.zone, {40, 0, 0});
    const Vec3 at = Vec3{40, 1.5f, 0} + c.offset;
    TriggerSender* sender = Sender(c.tag, c.seat, at);
    const std::size_t wordsBefore = Words().size();
    StepFrames(6, kStep);
    ExpectNear(Velocity(*sender), c.push);
    const std::vector<PooledTextEffect*> said = Words();
    ASSERT_EQ(said.size() - wordsBefore, c.reacts ? 1u : 0u);
    if (c.reacts) {
      const Vec3 word = said.back()->GetTransform().Position();
      EXPECT_GE(word.x, at.x - 5.0f);
      EXPECT_LE(word.x, at.x + 5.0f);
      EXPECT_NEAR(word.y, at.y + 4.0f, 1e-4);
      EXPECT_NEAR(word.z, at.z, 1e-4);
    }
    // Up to 2 over 0.05 s, held 0.15 s: still at 2 a tenth of a second in.
    EXPECT_FLOAT_EQ(noise->AmplitudeGain(), c.reacts && c.seat == 0 ? 2.0f : 0.0f);
    StepFrames(20, kStep);
    EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 0.0f);
    engine::Destroy(zone);
    engine::Destroy(&sender->GetNode());
    for (PooledTextEffect* w : Words()) w->RecoverSelf();
    Step(kStep);
  }
}

TEST_F(ArenaZones, AForceZonePushesByItsForceTimesTheStepWhileInside) {
  Zone("zone/ForceZone");
  TriggerSender* sender = Sender(TagDefine::Player, 1, {0, 2, 0});
  StepFrames(5, kStep);
  const float before = Velocity(*sender).z;
  EXPECT_GT(before, 0.0f);
  // (0, 0, 10) x 0.02 in acceleration mode: (0, 0, 0.2) a step, a velocity change of 0.004.
  for (int i = 0; i < 5; ++i) {
    const float last = Velocity(*sender).z;
    Step(kStep);
    EXPECT_NEAR(Velocity(*sender).z - last, 0.004f, 1e-5);
  }
  ExpectNear(Velocity(*sender), {0, 0, before + 0.02f}, 1e-4f);
  // Out of the zone: no more push.
  sender->rigidBody()->SetPosition({0, 2, 20});
  StepFrames(2, kStep);
  const Vec3 outside = Velocity(*sender);
  StepFrames(3, kStep);
  ExpectNear(Velocity(*sender), outside, 1e-6f);
}

TEST_F(ArenaZones, ATriggerableColliderWithoutAZoneIsLoggedAndTheOthersStillReact) {
  ExpectError("No TriggerableBase Component");
  engine::Node* bare = engine::Node::Create("BareZone");
  bare->SetLayer(content::ArenaLayers::kZone);
  bare->SetTag(TagDefine::triggerableTag);
  bare->GetTransform().SetPosition({0, 1.5f, 0});
  auto* box = bare->AddComponent<physics::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({4, 4, 4});
  Zone("zone/BouncePad");
  TriggerSender* sender = Sender(TagDefine::Player, 0, {0, 1.5f, 0});
  StepFrames(3, kStep);
  EXPECT_GE(ErrorCount("No TriggerableBase Component"), 1u);
  ExpectNear(Velocity(*sender), {0, 30, 0});
  EXPECT_THROW(TriggerSender::Lookup(*box), engine::Error);
}

TEST_F(ArenaZones, EachGeneratedWallPushesInwardByTheWallBounceForce) {
  GroundBlockController* ground = test::MakeGround();
  ground->wallBounceForce = 12.0f;
  ExpectError("GenerateWall");
  ground->GenerateWall({20, 30});
  ASSERT_EQ(ground->walls.size(), 4u);
  for (std::size_t i = 0; i < ground->walls.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Node* wall = ground->walls[i].Get();
    auto* bounce = wall->GetComponentInChildren<BounceForceTrigger>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_TRUE(bounce->GetNode().CompareTag(TagDefine::triggerableTag));
    const Vec3 push = bounce->forceToAdd;
    EXPECT_NEAR(push.Magnitude(), 12.0f, 1e-5);
    // Towards the arena's centre from the wall.
    const Vec3 towardCentre = Vec3{-wall->GetTransform().Position().x, 0, -wall->GetTransform().Position().z};
    EXPECT_NEAR(Vec3::Dot(push.Normalized(), towardCentre.Normalized()), 1.0f, 1e-5);
    // A player just inside the wall's trigger gets that push.
    const Vec3 inside = wall->GetTransform().Position() + push.Normalized() * 0.55f + Vec3{0, 1, 0};
    TriggerSender* sender = Sender(TagDefine::Player, 4, inside);
    StepFrames(3, kStep);
    ExpectNear(Velocity(*sender), push);
    engine::Destroy(&sender->GetNode());
    Step(kStep);
  }
}

}  // namespace
}  // namespace gameplay
