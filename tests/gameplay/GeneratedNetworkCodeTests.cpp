// The registration of the game's messages in a world's message table.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "gameplay/CleanUpMessage.h"
#include "gameplay/GeneratedNetworkCode.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/WireEnumChecks.h"
#include "platform/engine/core/Error.h"
#include "platform/net/message/ReservedMessageIds.h"
#include "platform/net/session/NetModule.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using GeneratedNetworkCode = testsupport::HeadlessEngineTest;

// The engine's modules register the game's messages right after the network module, so every engine
// with a network knows them before any session starts; a second registration changes nothing.
TEST_F(GeneratedNetworkCode, EveryEngineKnowsTheThirteenMessagesBeforeAnyStart) {
  net::NetWorld& world = net::NetWorld::Of(E());
  for (std::uint16_t id : gameplay::GeneratedNetworkCode::MessageIds()) {
    EXPECT_TRUE(world.Messages().NameOf(id).has_value()) << id;
  }
  EXPECT_EQ(world.Messages().NameOf(gameplay::CleanUpMessage::kId), "CleanUpMessage");
  const std::size_t size = world.Messages().Size();
  EXPECT_NO_THROW(gameplay::GeneratedNetworkCode::InitReadWriters());
  EXPECT_NO_THROW(gameplay::GeneratedNetworkCode::InitReadWriters(world));
  EXPECT_EQ(world.Messages().Size(), size);
  const auto& ids = gameplay::GeneratedNetworkCode::MessageIds();
  EXPECT_EQ(std::set<std::uint16_t>(ids.begin(), ids.end()).size(), ids.size());
  for (std::uint16_t id : ids) EXPECT_FALSE(net::IsReservedMessageId(id));
}

TEST(GeneratedNetworkCodeBare, AnIdTakenByAnotherNameThrows) {
  testsupport::HeadlessEngine bare("bare", 1, false);
  bare.Engine().AddModule(std::make_unique<net::NetModule>());
  net::NetWorld& world = net::NetWorld::Of(bare.Engine());
  const std::size_t layer = world.Messages().Size();
  world.Messages().Register(gameplay::CleanUpMessage::kId, u"SomeoneElsesMessage");
  EXPECT_THROW(gameplay::GeneratedNetworkCode::InitReadWriters(world), engine::Error);
  EXPECT_LE(world.Messages().Size(), layer + 13);
}

// Enum values read from the wire can be any integer, so the checks cover both named values and
// casts outside them.
TEST(WireEnumChecks, KnownValues) {
  EXPECT_TRUE(gameplay::IsKnown(systems::ColorType::NoColor));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<systems::ColorType>(5)));
  EXPECT_TRUE(gameplay::IsKnown(systems::SkillType::Shoot));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<systems::SkillType>(-1)));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<systems::BodyType>(1)));
  using Layer = gameplay::GroundBlockController::DyeLayer;
  EXPECT_TRUE(gameplay::IsKnown(Layer::All));
  // The accepted layers are not simply everything from zero up: 3 passes, while 0, 4 and -2 are
  // refused.
  EXPECT_TRUE(gameplay::IsKnown(static_cast<Layer>(3)));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<Layer>(0)));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<Layer>(4)));
  EXPECT_FALSE(gameplay::IsKnown(static_cast<Layer>(-2)));
}

}  // namespace
