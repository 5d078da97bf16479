// The content check of the zone templates: a "Triggerable" collider must carry its zone.
#include <gtest/gtest.h>

#include <string>

#include "content/RegisterContent.h"
#include "content/arena/ArenaTemplateChecks.h"
#include "content/load/ContentLoader.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/PlayerJumpTrigger.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ShippedContent.h"

namespace gameplay {
namespace {

class ArenaTemplateChecks : public testsupport::HeadlessEngineTest {};

void TriggerableBox(engine::Node& node) {
  node.SetTag(TagDefine::triggerableTag);
  node.AddComponent<physics::BoxCollider>()->SetIsTrigger(true);
}

TEST_F(ArenaTemplateChecks, TheShippedZonesAndWallPass) {
  const content::ContentLoadResult loaded = testsupport::ShippedContent().Load();
  EXPECT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front());
  for (const char* name : {"zone/BouncePad", "zone/Bumper", "zone/ForceZone", "zone/JumpPad", "ground/Wall"}) {
    ASSERT_NE(engine::Template::Find(name), nullptr) << name;
    EXPECT_EQ(content::ArenaTemplateChecks::TriggerableWithoutZone(*engine::Template::Find(name)), "") << name;
  }
}

TEST_F(ArenaTemplateChecks, AZoneTemplateWithoutItsZoneIsRefusedAtLoad) {
  // Defined before the game's own, so it is the one kept.
  engine::Template::Define("zone/Bumper", [](engine::Node& root) {
    engine::Node* child = engine::Node::Create("Ring", &root.GetTransform());
    TriggerableBox(*child);
  });
  const content::ContentLoadResult loaded = testsupport::ShippedContent().Load();
  ASSERT_EQ(loaded.errors.size(), 1u);
  EXPECT_NE(loaded.errors[0].find("template:zone/Bumper"), std::string::npos) << loaded.errors[0];
  EXPECT_NE(loaded.errors[0].find("zone/Bumper/Ring"), std::string::npos) << loaded.errors[0];
  EXPECT_NE(loaded.errors[0].find("has no TriggerableBase"), std::string::npos) << loaded.errors[0];
}

TEST_F(ArenaTemplateChecks, AZoneOnTheColliderNodeSatisfiesIt) {
  engine::Template* good = engine::Template::Define("test/Good", [](engine::Node& root) {
    TriggerableBox(root);
    root.AddComponent<PlayerJumpTrigger>();
  });
  // The zone one node up does not count: the sender looks on the collider's own node.
  engine::Template* above = engine::Template::Define("test/Above", [](engine::Node& root) {
    root.AddComponent<PlayerJumpTrigger>();
    TriggerableBox(*engine::Node::Create("Box", &root.GetTransform()));
  });
  EXPECT_EQ(content::ArenaTemplateChecks::TriggerableWithoutZone(*good), "");
  EXPECT_EQ(content::ArenaTemplateChecks::TriggerableWithoutZone(*above), "test/Above/Box");
}

}  // namespace
}  // namespace gameplay
