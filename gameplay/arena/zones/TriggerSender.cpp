#include "gameplay/arena/zones/TriggerSender.h"

#include <unordered_map>

#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace gameplay {
namespace {

using Cache = std::unordered_map<int, engine::Ref<TriggerableBase>>;

Cache& Zones() {
  static const engine::EngineLocal<Cache> local;
  return local.Get();
}

}  // namespace

physics::RigidBody* TriggerSender::rigidBody() {
  if (!rigidBody_) rigidBody_ = GetComponent<physics::RigidBody>();
  return rigidBody_.Get();
}

TriggerableBase& TriggerSender::Lookup(physics::Collider& other) {
  engine::Node& node = other.GetNode();
  engine::Ref<TriggerableBase>& cached = Zones()[node.GetInstanceID()];
  if (!cached) cached = node.GetComponent<TriggerableBase>();
  if (!cached) throw engine::Error("No TriggerableBase Component");
  return *cached;
}

void TriggerSender::OnTriggerBegin(physics::Collider& other) {
  if (other.CompareTag(TagDefine::triggerableTag)) Lookup(other).OnObjectEnter(*this);
}

void TriggerSender::OnTriggerStay(physics::Collider& other) {
  if (other.CompareTag(TagDefine::triggerableTag)) Lookup(other).OnObjectStay(*this);
}

void TriggerSender::OnTriggerEnd(physics::Collider& other) {
  if (other.CompareTag(TagDefine::triggerableTag)) Lookup(other).OnObjectExit(*this);
}

}  // namespace gameplay
