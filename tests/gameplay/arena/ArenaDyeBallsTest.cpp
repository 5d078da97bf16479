// Dye balls between a host and a guest: the host decides the colour and the kick, every peer animates
// the push, the local seat hears it, scaled balls shrink and go back to the pool, revert zones put a ball
// back on a cell. A push is the contact the physics reports with the pusher's collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/arena/ArenaLayers.h"
#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/arena/dye/DyeBall_Scaled.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/indicator/IndicatorTarget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "tests/gameplay/arena/ArenaFixture.h"

namespace {

using gameplay::DyeBall;
using gameplay::PlayerController;
using systems::ColorType;
using testsupport::ArenaFixture;
using testsupport::SessionPeer;

class ArenaDyeBalls : public ArenaFixture {
 protected:
  DyeBall* SpawnBall(const char* name, engine::Vec3 at) {
    utility::PoolableObject* ball = Spawn(name, at);
    Frame(6);
    return ball != nullptr ? ball->GetComponent<DyeBall>() : nullptr;
  }
  // The pusher's copy on that peer touches that peer's ball.
  void Push(SessionPeer& peer, DyeBall& ball, int seat) {
    peer.Do([&] {
      PlayerController* pusher = peer.Registry().GetPlayer(seat);
      ASSERT_NE(pusher, nullptr);
      physics::Contact contact;
      contact.other = pusher->GetComponent<physics::CapsuleCollider>();
      contact.otherBody = pusher->Body();
      ball.OnContactBegin(contact);
    });
  }
  void PushEverywhere(DyeBall& hostBall, int seat) {
    Push(Host(), hostBall, seat);
    Push(Guest(), *GuestCopy<DyeBall>(hostBall), seat);
  }
  int HitSounds(SessionPeer& peer) {
    auto* backend = dynamic_cast<audio::NullAudioBackend*>(peer.Engine().GetModule<audio::AudioModule>()->Backend());
    return static_cast<int>(std::count_if(
        backend->Events().begin(), backend->Events().end(),
        [](const audio::AudioEvent& e) { return e.kind == audio::AudioEventKind::Play && e.clip == "sfx/BallHit"; }));
  }
  // The colour it shows (a pushed ball's material is its own copy, for the light tween).
  static bool Shows(const DyeBall& ball, ColorType colour) {
    const int id = render::ShaderProperty::Id("_Color");
    return ball.viewColor == colour &&
           ball.meshRenderer->Material()->GetColor(id) == ball.colorPicker->GetColorMaterial(colour)->GetColor(id) &&
           ball.iconRenderer->Sprite() == ball.colorPicker->GetColorSprite(colour) &&
           ball.indicatorIcon->icon == ball.colorPicker->GetColorSprite(colour) &&
           ball.indicatorIcon->color == ball.colorPicker->GetColor(colour);
  }
};

TEST_F(ArenaDyeBalls, APushBySeatTwoGivesItsColourEverywhereAndAKick) {
  Computer(2, ColorType::Pink);
  DyeBall* ball = SpawnBall("dye/Ball", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  DyeBall* copy = GuestCopy<DyeBall>(*ball);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Shows(*ball, ColorType::NoColor));
  EXPECT_TRUE(copy->GetComponent<physics::RigidBody>()->IsKinematic());
  EXPECT_FALSE(ball->GetComponent<physics::RigidBody>()->IsKinematic());
  Host().Do([&] { ball->GetComponent<physics::RigidBody>()->SetVelocity({1.0f, 0.5f, -2.0f}); });
  PushEverywhere(*ball, 2);
  const engine::Vec3 v = ball->GetComponent<physics::RigidBody>()->Velocity();
  EXPECT_NEAR(v.x, 1.75f, 1e-4f);
  EXPECT_NEAR(v.y, 0.75f, 1e-4f);
  EXPECT_NEAR(v.z, -3.5f, 1e-4f);
  EXPECT_TRUE(ball->isInit);
  EXPECT_TRUE(Shows(*ball, ColorType::Pink));
  EXPECT_EQ(ball->PushAnimations(), 1);
  EXPECT_EQ(copy->PushAnimations(), 1);
  ASSERT_TRUE(FrameUntil([&] { return Shows(*copy, ColorType::Pink); }, 10));
  EXPECT_FALSE(copy->isInit);
  // From then on it paints in that colour, on the host.
  Host().Do([&] {
    auto* body = ball->GetComponent<physics::RigidBody>();
    body->SetPosition({6.0f, 1.0f, 6.0f});
    body->SetVelocity({});
  });
  Frame(5);
  EXPECT_FALSE(CellsOf(Host(), ColorType::Pink).empty());
  EXPECT_EQ(static_cast<int>(CellsOf(Host(), ColorType::Pink).size()), PaintedCells(Host()));
}

TEST_F(ArenaDyeBalls, APushPunchesTheBallAndLightsItFromTheArenasDyeIntensity) {
  using Property = gameplay::ShaderProptiesController::ShaderProperty;
  Computer(2, ColorType::Pink);
  DyeBall* ball = SpawnBall("dye/Ball", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  gameplay::ShaderProptiesController* globals = ball->shaderProptiesController;
  ASSERT_NE(globals, nullptr);
  Host().Do([&] { globals->SetGlobalFloat(Property::_GroundColorIntensityMuiltiplier, 2.5f); });
  const int intensity = globals->GetID(Property::_ColorIntensity);
  engine::Transform& mesh = ball->meshRenderer->GetTransform();
  PushEverywhere(*ball, 2);
  EXPECT_FLOAT_EQ(ball->meshRenderer->Material()->GetFloat(intensity), 2.5f);
  Frame(15);
  EXPECT_GT(std::fabs(mesh.LocalScale().x - 1.0f), 1e-3f);
  const float midway = ball->meshRenderer->Material()->GetFloat(intensity);
  EXPECT_LT(midway, 2.5f);
  EXPECT_GT(midway, 1.0f);
  // The shared material of the colour is left as it is.
  EXPECT_NE(ball->meshRenderer->Material(), ball->colorPicker->GetColorMaterial(ColorType::Pink));
  Frame(40);
  EXPECT_NEAR(ball->meshRenderer->Material()->GetFloat(intensity), 1.0f, 1e-4f);
  EXPECT_NEAR(mesh.LocalScale().x, 1.0f, 1e-4f);
  // The next push starts both again.
  PushEverywhere(*ball, 2);
  Frame(15);
  EXPECT_GT(std::fabs(mesh.LocalScale().x - 1.0f), 1e-3f);
  EXPECT_GT(ball->meshRenderer->Material()->GetFloat(intensity), 1.0f);
}

TEST_F(ArenaDyeBalls, AColourlessPusherLeavesItsColour) {
  Computer(2, ColorType::Pink);
  Computer(3, ColorType::NoColor);
  DyeBall* ball = SpawnBall("dye/Ball", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  PushEverywhere(*ball, 2);
  PushEverywhere(*ball, 3);
  Frame(8);
  EXPECT_EQ(ball->color, ColorType::Pink);
  EXPECT_EQ(ball->playerIndex, 2);
  EXPECT_TRUE(Shows(*ball, ColorType::Pink));
  EXPECT_TRUE(Shows(*GuestCopy<DyeBall>(*ball), ColorType::Pink));
  EXPECT_EQ(ball->PushAnimations(), 2);
}

TEST_F(ArenaDyeBalls, OnlyTheLocalSeatHearsThePush) {
  Computer(2, ColorType::Pink);
  DyeBall* ball = SpawnBall("dye/Ball", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  PushEverywhere(*ball, 2);
  Frame(2);
  EXPECT_EQ(HitSounds(Host()), 0);
  EXPECT_EQ(HitSounds(Guest()), 0);
  PushEverywhere(*ball, 0);
  Frame(2);
  EXPECT_EQ(HitSounds(Host()), 1);
  EXPECT_EQ(HitSounds(Guest()), 0);
  PushEverywhere(*ball, 1);
  Frame(2);
  EXPECT_EQ(HitSounds(Host()), 1);
  EXPECT_EQ(HitSounds(Guest()), 1);
}

TEST_F(ArenaDyeBalls, AScaledBallShrinksThenGoesBackToThePoolWithoutBeingDestroyed) {
  Computer(2, ColorType::Pink);
  DyeBall* ball = SpawnBall("dye/BallScaled", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  DyeBall* copy = GuestCopy<DyeBall>(*ball);
  ASSERT_NE(copy, nullptr);
  const engine::Ref<DyeBall> guestRef(copy);
  Host().Do([&] { Host().Rules()->balls.emplace_back(ball); });
  for (DyeBall* b : {ball, copy}) b->GetTransform().SetLocalScale({0.45f, 0.45f, 0.45f});
  PushEverywhere(*ball, 2);
  Frame(15);
  EXPECT_NEAR(ball->GetTransform().LocalScale().x, 0.36f, 1e-4f);
  EXPECT_NEAR(copy->GetTransform().LocalScale().x, 0.36f, 1e-4f);
  PushEverywhere(*ball, 2);
  Frame(40);
  EXPECT_TRUE(Out(&ball->GetNode()));
  EXPECT_LT(ball->GetTransform().LocalScale().x, 0.36f);
  ASSERT_TRUE(FrameUntil([&] { return !Out(&ball->GetNode()); }, 20));
  EXPECT_TRUE(ball->IsIdleInPool());
  EXPECT_TRUE(Host().Rules()->balls.empty());
  ASSERT_TRUE(FrameUntil([&] { return guestRef.Get() != nullptr && guestRef->IsIdleInPool(); }, 10));
  Frame(5);
  EXPECT_NE(guestRef.Get(), nullptr);
}

TEST_F(ArenaDyeBalls, ARevertZonePutsTheBallOnACellAndTheGuestSnapsToIt) {
  DyeBall* ball = SpawnBall("dye/Ball", {0.0f, 1.5f, 0.0f});
  ASSERT_NE(ball, nullptr);
  Host().Do([&] {
    engine::Node* zone = engine::Node::Create("RevertZone");
    zone->SetTag("RevertZone");
    zone->SetLayer(content::ArenaLayers::kZone);
    zone->GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
    auto* box = zone->AddComponent<physics::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({100.0f, 2.0f, 100.0f});
    ball->GetComponent<physics::RigidBody>()->SetPosition({20.0f, -10.0f, 20.0f});
  });
  engine::Vec3 landed{};
  ASSERT_TRUE(FrameUntil(
      [&] {
        landed = ball->GetTransform().Position();
        return landed.y > -5.0f;
      },
      10));
  const gameplay::GroundBlockController& ground = Host().Ground();
  bool onACell = false;
  for (int i = 0; i < kCells && !onACell; ++i) {
    for (int j = 0; j < kCells && !onACell; ++j) {
      const engine::Vec3 cell = ground.Block(i, j)->GetTransform().Position();
      onACell = std::fabs(cell.x - landed.x) < 1e-3f && std::fabs(cell.z - landed.z) < 1e-3f;
    }
  }
  EXPECT_TRUE(onACell) << landed.x << ", " << landed.z;
  DyeBall* copy = GuestCopy<DyeBall>(*ball);
  ASSERT_TRUE(FrameUntil(
      [&] {
        const engine::Vec3 g = copy->GetTransform().Position();
        return std::fabs(g.x - landed.x) < 0.05f && std::fabs(g.z - landed.z) < 0.05f;
      },
      15));
}

}  // namespace
