#pragma once
// Makes an object networked: its asset id (template data), and the network id and flags the layer
// gives it at spawn. Its networked behaviours are those on its node and below, in pre-order; their
// place in that list is their component index on the wire.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace net {

class NetBehaviour;
class NetConnection;
class PositionSync;

class NetIdentity : public engine::Cloneable<NetIdentity, engine::Behaviour> {
 public:
  NetIdentity() = default;
  // A copy keeps the asset id only: the copy is a new, unspawned object.
  NetIdentity(const NetIdentity& other);
  ~NetIdentity() override;

  // Non-zero, one per template; set by the template's builder.
  std::uint32_t assetId = 0;

  // Set by the layer. networkId 0 means not spawned.
  std::uint32_t networkId = 0;
  bool onServer = false;
  bool onClient = false;
  // A connection's own player, on its own peer.
  bool isLocalPlayerObject = false;
  // Owned by this peer: by a guest's connection on that guest, by connection 0 on the host.
  bool isOwnedHere = false;
  // Server side: the owning connection, none for an unowned object.
  NetConnection* owner = nullptr;

  // Collects the behaviours again and numbers them.
  void RefreshBehaviours();
  const std::vector<engine::Ref<NetBehaviour>>& Behaviours();
  std::size_t BehaviourCount() { return Behaviours().size(); }
  NetBehaviour* BehaviourAt(std::size_t index);
  // The first position sync among the behaviours, if any.
  PositionSync* GetPositionSync();

  // The networked behaviours a node (a template root, say) carries, in component order.
  static std::vector<NetBehaviour*> CollectBehaviours(const engine::Node& root);

  // Clears network id, flags and owner (the layer's part of an unspawn).
  void ClearNetworkState();

 protected:
  void OnDestroyed() override;

 private:
  std::vector<engine::Ref<NetBehaviour>> behaviours_;
  engine::Ref<PositionSync> positionSync_;
  bool collected_ = false;
};

}  // namespace net
