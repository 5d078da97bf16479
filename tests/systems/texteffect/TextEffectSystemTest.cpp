// TextEffectSystem: comic words taken from the pools of their templates; an effect without a template
// is refused.
#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/GameSystemsTest.h"
#include "utility/pool/PoolableObject.h"

namespace {

using systems::TextEffect;
using testsupport::GameSystemsTest;

class TextEffectSystemTest : public GameSystemsTest {
 protected:
  // Only Splash and Pow have templates.
  void SetUp() override {
    // The edit is set before the base SetUp, which starts the world with it; afterwards it would
    // need a restart.
    world.editContent = [](testsupport::SystemsContent& c) {
      // The position in the list is the index of the effect, so Splash must come before Pow.
      for (const char* name : {"textEffect/Splash", "textEffect/Pow"}) {
        // PlayTextEffect hands out this component of the root, so a template needs one.
        c.textEffects.textEffect.emplace_back(
            engine::Template::Define(name, [](engine::Node& root) { root.AddComponent<utility::PoolableObject>(); }));
      }
    };
    GameSystemsTest::SetUp();
  }
};

TEST_F(TextEffectSystemTest, AnEffectComesFromItsPoolAtThePosition) {
  utility::PoolableObject* splash = world.TextEffects().PlayTextEffect(TextEffect::Splash, {1.0f, 2.0f, 3.0f});
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->GetNode().ActiveInHierarchy());
  EXPECT_EQ(splash->GetNode().GetTransform().Position(), engine::Vec3(1.0f, 2.0f, 3.0f));
  // The effect stands at the root of the scene, so no parent shifts its position.
  EXPECT_EQ(splash->GetNode().Parent(), nullptr);
  // The integer overload takes the list index directly; 1 is Pow.
  utility::PoolableObject* pow = world.TextEffects().PlayTextEffect(1, {0.0f, 0.0f, 0.0f});
  ASSERT_NE(pow, nullptr);
  // Different keys show that each template has a pool of its own.
  EXPECT_NE(pow->poolKey(), splash->poolKey());
}

TEST_F(TextEffectSystemTest, AnEffectWithoutATemplateIsRefused) {
  ExpectError("Index out of range");
  EXPECT_EQ(world.TextEffects().PlayTextEffect(TextEffect::Ouch, {}), nullptr);
  // Ouch lies past the end of the two templates and -1 before the start. Both return null and log
  // one error each, so callers must check the result.
  EXPECT_EQ(world.TextEffects().PlayTextEffect(-1, {}), nullptr);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Error, "Index out of range"), 2u);
}

}  // namespace
