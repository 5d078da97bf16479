// The arena's templates as shipped: whole by the content checks, and every networked one in the pool's
// table under its own fixed asset id.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/arena/ArenaItemTemplates.h"
#include "content/arena/ArenaSpawnDatas.h"
#include "content/arena/ArenaZoneTemplates.h"
#include "content/arena/GroundTemplates.h"
#include "gameplay/arena/ArenaObjectSync.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class ArenaTemplates : public testsupport::HeadlessEngineTest {};

TEST_F(ArenaTemplates, EveryArenaTemplatePassesTheContentChecks) {
  content::DefineGroundTemplates();
  content::DefineArenaZoneTemplates();
  content::DefineArenaItemTemplates();
  const std::vector<std::string> problems = content::CheckArenaTemplates();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ArenaTemplates, ATriggerableColliderWithoutItsZoneIsReported) {
  engine::Template* pad = engine::Template::Define("test/LonePad", [](engine::Node& root) {
    engine::Node* trigger = engine::Node::Create("Trigger", &root.GetTransform());
    trigger->SetTag(gameplay::TagDefine::triggerableTag);
    trigger->AddComponent<physics::BoxCollider>()->SetIsTrigger(true);
  });
  EXPECT_EQ(content::CheckTriggerables(*pad),
            "template:test/LonePad: the \"Triggerable\" collider at test/LonePad/Trigger has no TriggerableBase");
}

TEST_F(ArenaTemplates, EveryNetworkedItemIsPooledUnderItsOwnFixedId) {
  const std::vector<gameplay::NetworkObjectPool::SpawnData> datas = content::ArenaSpawnDatas();
  EXPECT_EQ(gameplay::NetworkObjectPool::CheckSpawnDatas(datas), "");
  std::set<std::string> pooled;
  for (const auto& data : datas) {
    ASSERT_NE(data.spawnTemplate.Get(), nullptr);
    ASSERT_NE(data.Poolable(), nullptr) << data.spawnTemplate->Root().Name();
    pooled.insert(data.spawnTemplate->Root().Name());
  }
  for (const std::string& name : content::ArenaItemTemplateNames()) {
    SCOPED_TRACE(name);
    const engine::Template* t = engine::Template::Find(name);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(pooled.count(name));
    ASSERT_NE(t->Root().GetComponent<net::NetIdentity>(), nullptr);
    EXPECT_NE(t->Root().GetComponent<net::NetIdentity>()->assetId, 0u);
    EXPECT_NE(t->Root().GetComponent<gameplay::ArenaObjectSync>(), nullptr);
  }
}

}  // namespace
