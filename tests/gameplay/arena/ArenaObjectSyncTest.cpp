// What the host's copies tell the guests' copies: every argument is checked before a guest shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "gameplay/arena/ArenaObjectSync.h"
#include "gameplay/arena/dye/DyeBall_Scaled.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "platform/engine/scene/Transform.h"
#include "tests/gameplay/arena/ArenaFixture.h"

namespace {

using gameplay::ArenaObjectSync;
using gameplay::DyeView;
using systems::ColorType;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

DyeView Good() {
  DyeView v;
  v.seat = 2;
  v.color = ColorType::Pink;
  v.size = {5.0f, 5.0f, 5.0f};
  v.duration = 1.0f;
  v.ease = tween::Ease::OutQuint;
  v.dir = {0.0f, 0.0f, 1.0f};
  v.time = 1.0f;
  return v;
}

TEST(ArenaObjectSyncChecks, ViewsOutsideTheirRangesAreRefused) {
  struct Case {
    const char* name;
    void (*change)(DyeView&);
  };
  const Case bad[] = {
      {"colour 5", [](DyeView& v) { v.color = static_cast<ColorType>(5); }},
      {"colour -2", [](DyeView& v) { v.color = static_cast<ColorType>(-2); }},
      {"size NaN", [](DyeView& v) { v.size.y = kNaN; }},
      {"size negative", [](DyeView& v) { v.size.x = -1.0f; }},
      {"size above 100", [](DyeView& v) { v.size.z = 100.5f; }},
      {"duration infinite", [](DyeView& v) { v.duration = kInf; }},
      {"duration above 60 s", [](DyeView& v) { v.duration = 61.0f; }},
      {"time negative", [](DyeView& v) { v.time = -0.1f; }},
      {"ease unknown", [](DyeView& v) { v.ease = static_cast<tween::Ease>(999); }},
      {"ease negative", [](DyeView& v) { v.ease = static_cast<tween::Ease>(-1); }},
      {"direction NaN", [](DyeView& v) { v.dir.x = kNaN; }},
  };
  EXPECT_EQ(ArenaObjectSync::CheckView(Good()), "");
  DyeView none = Good();
  none.color = ColorType::NoColor;
  none.size = {0.0f, 0.0f, 0.0f};
  none.duration = 60.0f;
  EXPECT_EQ(ArenaObjectSync::CheckView(none), "");
  for (const Case& c : bad) {
    DyeView v = Good();
    c.change(v);
    EXPECT_NE(ArenaObjectSync::CheckView(v), "") << c.name;
  }
  EXPECT_EQ(ArenaObjectSync::CheckScale(0.0f, 1.0f), "");
  EXPECT_NE(ArenaObjectSync::CheckScale(kNaN, 1.0f), "");
  EXPECT_NE(ArenaObjectSync::CheckScale(1.0f, -1.0f), "");
  EXPECT_EQ(ArenaObjectSync::CheckCountDown(3.0f), "");
  EXPECT_NE(ArenaObjectSync::CheckCountDown(kInf), "");
  EXPECT_NE(ArenaObjectSync::CheckCountDown(1e9f), "");
}

class ArenaObjectSyncCalls : public testsupport::ArenaFixture {};

TEST_F(ArenaObjectSyncCalls, AGuestDropsBadCallsWithOneWarningAndTheHostIgnoresItsOwn) {
  utility::PoolableObject* blob = Spawn("skill/Bomb", {0.0f, 1.5f, 0.0f});
  utility::PoolableObject* ball = Spawn("dye/BallScaled", {4.0f, 1.5f, 0.0f});
  utility::PoolableObject* bomb = Spawn("skill/TimeBomb", {-4.0f, 0.0f, 0.0f});
  ASSERT_TRUE(blob != nullptr && ball != nullptr && bomb != nullptr);
  Frame(6);
  auto* blobSync = GuestCopy<ArenaObjectSync>(*blob);
  auto* ballSync = GuestCopy<ArenaObjectSync>(*ball);
  auto* bombSync = GuestCopy<ArenaObjectSync>(*bomb);
  ASSERT_TRUE(blobSync != nullptr && ballSync != nullptr && bombSync != nullptr);
  const float ballScale = ballSync->GetTransform().LocalScale().x;
  Guest().Do([&] {
    for (int i = 0; i < 3; ++i) {
      blobSync->UserRpcSetupView(2, static_cast<ColorType>(9), {5, 5, 5}, 1.0f, 14, {0, 0, 1}, 0.0f);
      ballSync->UserRpcScaleTo(kNaN, 0.2f, false);
      bombSync->UserRpcCountDown(-kInf);
    }
  });
  Frame(20);
  EXPECT_EQ(blobSync->GetTransform().LocalScale().x, gameplay::DyeObject::kSpawnScale);
  EXPECT_EQ(ballSync->GetTransform().LocalScale().x, ballScale);
  EXPECT_TRUE(bombSync->GetComponent<gameplay::BonusObjectTimerTrigger>()->timeText.empty());
  EXPECT_EQ(world->CountLines("RpcSetupView dropped: colour 9"), 1u);
  EXPECT_EQ(world->CountLines("RpcScaleTo dropped"), 1u);
  EXPECT_EQ(world->CountLines("RpcCountDown dropped"), 1u);

  // A good call shows on the guest; the host's own copy is left alone.
  Guest().Do([&] { blobSync->UserRpcSetupView(2, ColorType::Pink, {4, 4, 4}, 0.2f, 14, {0, 0, 1}, 0.0f); });
  Host().Do([&] {
    blob->GetComponent<ArenaObjectSync>()->UserRpcSetupView(2, ColorType::Pink, {4, 4, 4}, 0.2f, 14, {0, 0, 1}, 0.0f);
  });
  Frame(15);
  EXPECT_NEAR(blobSync->GetTransform().LocalScale().x, 4.0f, 1e-3f);
  EXPECT_FALSE(blobSync->GetComponent<gameplay::DyeScale>()->isInit);
  EXPECT_EQ(blob->GetTransform().LocalScale().x, gameplay::DyeObject::kSpawnScale);
  EXPECT_EQ(PaintedCells(Guest()), 0);
}

}  // namespace
