// WorldState: overlap queries, by the same exact test as the events.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/NarrowPhase.h"
#include "platform/physics/bullet/ObjectKind.h"
#include "platform/physics/bullet/WorldState.h"

namespace physics {
namespace {

// Finds the colliders that a rotated box overlaps. The broadphase offers proxies whose bounds meet
// the box's bounds, and process narrows them by kind, layer, trigger flag and finally exact
// distance. QueryBox syncs first, so pending scene changes count, and returns the hits in id
// order.
struct OverlapCollector : btBroadphaseAabbCallback {
  PlacedShape probe;
  std::uint32_t layerMask = LayerMatrix::kAllLayers;
  bool includeTriggers = true;
  std::vector<ColliderRecord*> hits;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != static_cast<int>(ObjectKind::Event)) return true;
    auto* record = static_cast<ColliderRecord*>(object->getUserPointer());
    // With mask 8, layer 3 gives 8 >> 3 = 1 and passes; layer 2 gives 2, whose lowest bit is 0,
    // and is skipped.
    if ((layerMask >> record->layer & 1u) == 0 || (record->trigger && !includeTriggers)) return true;
    const PlacedShape other{&record->shape, static_cast<const btConvexShape*>(object->getCollisionShape()),
                            object->getWorldTransform()};
    // Touching is not overlapping.
    if (SignedDistance(probe, other) < 0.0f) hits.push_back(record);
    return true;
  }
};

}  // namespace

std::vector<Collider*> WorldState::QueryBox(engine::Vec3 center, engine::Vec3 halfExtents, engine::Quat rotation,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
  Sync();
  const ColliderShape shape = ColliderShape::Box(halfExtents);
  if (shape.IsDegenerate()) return {};
  btBoxShape box(ToBt(halfExtents));
  // btBoxShape takes its margin out of the half extents; at zero the core box has the full size.
  box.setMargin(0.0f);
  OverlapCollector collector;
  collector.probe = {&shape, &box, btTransform(ToBt(rotation.Normalized()), ToBt(center))};
  collector.layerMask = layerMask;
  collector.includeTriggers = triggers == QueryTriggers::Include;
  btVector3 min, max;
  // These bounds are axis-aligned, so a turned box gets looser ones: half extents of 1 turned 45
  // degrees about y reach about 1.41 in x and z. The exact test removes the extra candidates.
  box.getAabb(collector.probe.pose, min, max);
  world_.getBroadphase()->aabbTest(min, max, collector);

  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  // std::unique drops only adjacent repeats, so it depends on the sort: 7, 3, 7 becomes 3, 7, 7
  // and then 3, 7.
  collector.hits.erase(std::unique(collector.hits.begin(), collector.hits.end()), collector.hits.end());
  std::vector<Collider*> result;
  for (ColliderRecord* record : collector.hits) {
    if (Collider* c = record->collider.Get()) result.push_back(c);
  }
  return result;
}

}  // namespace physics
