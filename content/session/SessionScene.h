#pragma once
// The session's part of the "Game" scene, in creation order after the application object: the player
// registry, the network manager's node (injecter, manager, relay transport over an ENet client) and the
// network object pool's node.
#include <functional>
#include <memory>

namespace engine {
class Scene;
}

namespace net {
class Transport;
}

namespace gameplay {
class NetworkObjectPool;
}

namespace relay {
class VantorTransport;
}

namespace content {

struct SessionNodesOptions {
  // Another transport in place of the relay transport (tests over the in-memory hub or plain ENet).
  std::shared_ptr<net::Transport> transport;
  // Applied to the relay transport after its settings file, before its creation.
  std::function<void(relay::VantorTransport&)> configureRelay;
  // Applied to the pool after the arena's templates, before the check of its table.
  std::function<void(gameplay::NetworkObjectPool&)> configurePool;
};

void BuildSessionNodes(engine::Scene& scene, const SessionNodesOptions& options = {});

}  // namespace content
