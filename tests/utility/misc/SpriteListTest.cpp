// The sprite list asset: bounds-checked reads and random picks.
#include "utility/misc/SpriteList.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/texture/BuiltinTextures.h"
#include "tests/support/HeadlessEngine.h"

namespace utilitytest {
namespace {

using Sprites = testsupport::HeadlessEngineTest;

// Checks that a sprite list answers with null, not a failure, when it is empty or the index is
// below zero or past the end, and that random picks reach every entry.
TEST_F(Sprites, ReadsOutsideTheListAndPicksFromAnEmptyOneGiveNone) {
  auto* list = engine::DataAsset::Create<utility::SpriteList>();
  EXPECT_EQ(list->GetRandom(), nullptr);
  auto a = std::make_shared<render::Sprite>(render::BuiltinTextures::White());
  auto b = std::make_shared<render::Sprite>(render::BuiltinTextures::Black());
  list->spriteList = {a, b};
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Get(1), b);
  EXPECT_EQ(list->Get(2), nullptr);
  EXPECT_EQ(list->Get(-1), nullptr);
  bool sawA = false;
  bool sawB = false;
  // With even odds, the chance that 64 draws miss one of the two sprites is about 1 in 2^63.
  for (int i = 0; i < 64; ++i) {
    const auto picked = list->GetRandom();
    sawA = sawA || picked == a;
    sawB = sawB || picked == b;
  }
  EXPECT_TRUE(sawA && sawB);
}

}  // namespace
}  // namespace utilitytest
