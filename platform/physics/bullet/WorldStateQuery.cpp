// WorldState: overlap queries.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/ObjectKind.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {
namespace {

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::uint32_t layerMask = LayerMatrix::kAllLayers;
  bool includeTriggers = true;
  std::vector<ColliderRecord*> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == probe || object->getUserIndex() != static_cast<int>(ObjectKind::Event)) return false;
    const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
    if ((layerMask >> record->layer & 1u) == 0) return false;
    return includeTriggers || !record->trigger;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Touching is not overlapping.
    if (!(point.getDistance() < 0.0f)) return 0;
    const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    hits.push_back(static_cast<ColliderRecord*>(other->getUserPointer()));
    return 0;
  }
};

}  // namespace

std::vector<Collider*> WorldState::QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
  Sync();
  const auto tooSmall = [](float v) { return !(v >= ColliderShape::kMinExtent); };
  if (tooSmall(halfExtents.x) || tooSmall(halfExtents.y) || tooSmall(halfExtents.z)) return {};
  btBoxShape box(ToBt(halfExtents));
  box.setMargin(0.0f);
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(rotation.Normalized()), ToBt(center)));
  OverlapCollector collector;
  collector.probe = &probe;
  collector.layerMask = layerMask;
  collector.includeTriggers = triggers == QueryTriggers::Include;
  world_.contactTest(&probe, collector);

  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  collector.hits.erase(std::unique(collector.hits.begin(), collector.hits.end()), collector.hits.end());
  std::vector<Collider*> result;
  for (ColliderRecord* record : collector.hits) {
    if (Collider* c = record->collider.Get()) result.push_back(c);
  }
  return result;
}

}  // namespace physics
