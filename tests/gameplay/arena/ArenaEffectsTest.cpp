// Effects by kind and colour: which template a colour takes, what none looks like, how long a copy lives,
// and the players' seam over them.
#include <gtest/gtest.h>

#include "content/arena/ArenaColors.h"
#include "content/arena/ArenaEffects.h"
#include "gameplay/arena/ArenaEffectsLink.h"
#include "gameplay/arena/presentation/ParticleManager.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::ParticleType;

class ArenaEffects : public testsupport::HeadlessEngineTest {
 protected:
  ParticleManager* manager = content::MakeParticleManager();

  static engine::Color StartColour(engine::Node* node) {
    auto* particles = node != nullptr ? node->GetComponent<render::ParticleSystem>() : nullptr;
    return particles != nullptr ? particles->Main().startColor : engine::Color::Clear();
  }
};

TEST_F(ArenaEffects, EachColourTakesItsInkAndNoColourTheFirst) {
  struct Case {
    ColorType colour;
    int template_;
  };
  for (const Case c : {Case{ColorType::NoColor, 0}, Case{ColorType::Yellow, 0}, Case{ColorType::Blue, 1},
                       Case{ColorType::Pink, 3}, Case{ColorType::Purple, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    engine::Node* node = manager->PlayEffect(ParticleType::InkExplosion, {1.0f, 2.5f, -3.0f}, c.colour);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(StartColour(node), content::TeamColor(c.template_));
    EXPECT_EQ(node->GetTransform().Position(), engine::Vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(ParticleManager::GetIndexByColor(c.colour), c.template_);
  }
}

TEST_F(ArenaEffects, AKindPastTheSettingsGivesNoneAndMakesNothing) {
  const std::size_t before = engine::FindObjects<render::ParticleSystem>(true).size();
  EXPECT_EQ(manager->PlayEffect(static_cast<int>(manager->settings.size()), {}, ColorType::Blue), nullptr);
  EXPECT_EQ(manager->PlayEffect(-1, {}, ColorType::Blue), nullptr);
  EXPECT_EQ(engine::FindObjects<render::ParticleSystem>(true).size(), before);
}

TEST_F(ArenaEffects, AColourPastTheTemplatesGivesNoneWithOneError) {
  ExpectError("has no template");
  const std::size_t before = engine::FindObjects<render::ParticleSystem>(true).size();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(manager->PlayEffect(ParticleType::InkExplosion, {}, static_cast<ColorType>(7)), nullptr);
  }
  EXPECT_EQ(engine::FindObjects<render::ParticleSystem>(true).size(), before);
  EXPECT_EQ(ErrorCount("has no template"), 1u);
}

TEST_F(ArenaEffects, CopiesAreGoneAfterTheirKindsDuration) {
  engine::Ref<engine::Node> ink = manager->PlayEffect(ParticleType::InkExplosion, {}, ColorType::Green);
  engine::Ref<engine::Node> died = manager->PlayEffect(ParticleType::PlayerDied, {}, ColorType::Green);
  ASSERT_TRUE(ink && died);
  const float inkTime = manager->settings[0].duration;
  const float diedTime = manager->settings[2].duration;
  ASSERT_LT(inkTime, diedTime);
  StepFrames(static_cast<int>(inkTime * 60.0f) - 2);
  EXPECT_TRUE(ink);
  StepFrames(4);
  EXPECT_FALSE(ink);
  EXPECT_TRUE(died);
  StepFrames(static_cast<int>((diedTime - inkTime) * 60.0f) + 2);
  EXPECT_FALSE(died);
}

TEST_F(ArenaEffects, TheSeamPlaysThroughTheManagerAndIsQuietWithout) {
  ArenaEffectsLink link;
  EXPECT_EQ(link.PlayEffect(ParticleType::InkExplosion, {}, ColorType::Blue), nullptr);
  link.SetSpeedLine(0.5f);
  link.particleManager = manager;
  engine::Node* node = link.PlayEffect(ParticleType::InkExplosion, {}, ColorType::Blue);
  EXPECT_EQ(StartColour(node), content::TeamColor(1));
}

}  // namespace
}  // namespace gameplay
