// The registration of the game's messages in a world's message table.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/CleanUpMessage.h"
#include "gameplay/GeneratedNetworkCode.h"
#include "gameplay/GroundBlockController.h"
#include "gameplay/WireEnumChecks.h"
#include "platform/engine/core/Error.h"
#include "platform/net/message/ReservedMessageIds.h"
#include "platform/net/session/NetWorld.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using GeneratedNetworkCode = testsupport::HeadlessEngineTest;

TEST_F(GeneratedNetworkCode, RegistersTheThirteenMessagesOnce) {
  net::NetWorld& world = net::NetWorld::Of(E());
  // The test counts from what the table already holds, so messages registered by the layer itself
  // do not affect the expected 13.
  const std::size_t layer = world.Messages().Size();
  gameplay::GeneratedNetworkCode::InitReadWriters();
  EXPECT_EQ(world.Messages().Size(), layer + 13);
  EXPECT_EQ(world.Messages().NameOf(gameplay::CleanUpMessage::kId), "CleanUpMessage");
  // The first call names no world, yet must have filled this one. Repeating the registration with
  // the same ids and names must neither throw nor add entries.
  EXPECT_NO_THROW(gameplay::GeneratedNetworkCode::InitReadWriters(world));
  EXPECT_EQ(world.Messages().Size(), layer + 13);
  const auto& ids = gameplay::GeneratedNetworkCode::MessageIds();
  // A set drops duplicates, so equal sizes mean that no two messages share an id.
  EXPECT_EQ(std::set<std::uint16_t>(ids.begin(), ids.end()).size(), ids.size());
  for (std::uint16_t id : ids) EXPECT_FALSE(net::IsReservedMessageId(id));
}

// The id is taken before the game registers its own messages. Unlike the repeated registration
// above, the name differs, and that must be an error rather than a silent replacement.
TEST_F(GeneratedNetworkCode, AnIdTakenByAnotherNameThrows) {
  net::NetWorld& world = net::NetWorld::Of(E());
  world.Messages().Register(gameplay::CleanUpMessage::kId, u"SomeoneElsesMessage");
  EXPECT_THROW(gameplay::GeneratedNetworkCode::InitReadWriters(world), engine::Error);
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
