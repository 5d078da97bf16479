/*
 * Gathers the networked behaviours of an object, gives each its component index and caches the
 * list until the next refresh. The accessors collect on first use, so a later change to the node's
 * components shows only after RefreshBehaviours. Destruction is passed on to the world, if there
 * is one.
 */
#include "platform/net/object/NetIdentity.h"

#include "platform/engine/scene/Node.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/sync/PositionSync.h"

namespace net {

NetIdentity::NetIdentity(const NetIdentity& other)
    : engine::Cloneable<NetIdentity, engine::Behaviour>(other), assetId(other.assetId) {}

NetIdentity::~NetIdentity() = default;

std::vector<NetBehaviour*> NetIdentity::CollectBehaviours(const engine::Node& root) {
  return root.GetComponentsInChildren<NetBehaviour>(true);
}

// The old references go first, so repeated calls do not add duplicates. Inactive order rules do
// not matter here: the index is simply the place in the collected list, and the first PositionSync
// found is kept.
void NetIdentity::RefreshBehaviours() {
  behaviours_.clear();
  positionSync_ = nullptr;
  std::vector<NetBehaviour*> found = CollectBehaviours(GetNode());
  for (std::size_t i = 0; i < found.size(); ++i) {
    NetBehaviour* b = found[i];
    b->AttachIdentity(this, static_cast<std::uint8_t>(i < 255 ? i : 255));
    behaviours_.emplace_back(b);
    if (!positionSync_) {
      if (auto* sync = dynamic_cast<PositionSync*>(b)) positionSync_ = sync;
    }
  }
  collected_ = true;
}

const std::vector<engine::Ref<NetBehaviour>>& NetIdentity::Behaviours() {
  if (!collected_) RefreshBehaviours();
  return behaviours_;
}

NetBehaviour* NetIdentity::BehaviourAt(std::size_t index) {
  const auto& list = Behaviours();
  return index < list.size() ? list[index].Get() : nullptr;
}

PositionSync* NetIdentity::GetPositionSync() {
  if (!collected_) RefreshBehaviours();
  return positionSync_.Get();
}

// The asset id stays, so the object can still be matched to its template's registration
// afterwards.
void NetIdentity::ClearNetworkState() {
  networkId = 0;
  onServer = false;
  onClient = false;
  isLocalPlayerObject = false;
  isOwnedHere = false;
  owner = nullptr;
}

void NetIdentity::OnDestroyed() {
  if (engine::Engine* e = OwnerEngine()) {
    if (NetWorld* world = NetWorld::Find(*e)) world->OnIdentityDestroyed(*this);
  }
}

}  // namespace net
