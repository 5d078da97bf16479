#include "tests/support/NetTestSession.h"

#include <gtest/gtest.h>


#include "platform/engine/scene/Node.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "platform/net/transport/TcpTransport.h"
#include "tests/support/CapturedLines.h"
#include "tests/support/StepUntilBounded.h"

namespace testsupport {

const char* NetTransportKindName(NetTransportKind kind) {
  switch (kind) {
    case NetTransportKind::Memory:
      return "Memory";
    case NetTransportKind::MemoryLatency3:
      return "MemoryLatency3";
    case NetTransportKind::Enet:
      return "Enet";
    case NetTransportKind::Tcp:
      return "Tcp";
  }
  return "?";
}

NetTestSession::NetTestSession(NetTransportKind kind, int peers, Wrap wrap, std::uint64_t seed) : kind_(kind) {
  if (kind == NetTransportKind::Memory || kind == NetTransportKind::MemoryLatency3) {
    // One hub is shared by all peers, which is how their memory transports find each other; with
    // real sockets hub_ stays null.
    hub_ = std::make_shared<net::MemoryTransportHub>(kind == NetTransportKind::MemoryLatency3 ? 3 : 0);
  }
  for (int i = 0; i < peers; ++i) {
    const std::string name = i == 0 ? "host" : "guest" + std::to_string(i);
    std::shared_ptr<net::Transport> transport;
    switch (kind) {
      case NetTransportKind::Memory:
      case NetTransportKind::MemoryLatency3:
        transport = std::make_shared<net::MemoryTransport>(hub_, name);
        break;
      case NetTransportKind::Enet: {
        auto t = std::make_shared<net::EnetTransport>();
        t->bindAddress = "127.0.0.1";
        // Port 0 lets the system pick a free port, so parallel test runs don't collide. StartHost
        // later gives the guests the port the host really got.
        t->SetPort(0);
        transport = t;
        break;
      }
      case NetTransportKind::Tcp: {
        auto t = std::make_shared<net::TcpTransport>();
        t->bindAddress = "127.0.0.1";
        t->SetPort(0);
        transport = t;
        break;
      }
    }
    // Stored before wrapping, since StartHost casts these entries to their concrete type and a
    // wrapper would defeat the cast.
    inner_.push_back(transport);
    if (wrap) transport = wrap(transport, i);
    // Each peer gets its own seed: with seed 1 and three peers they are 1, 2 and 3.
    peers_.push_back(std::make_unique<NetTestPeer>(name, transport, seed + static_cast<std::uint64_t>(i)));
    peers_.back()->Manager().networkAddress = RealNetwork() ? "127.0.0.1" : "host";
  }
}

NetTestSession::~NetTestSession() {
  // Reverse order: each peer's engine scope restores the one made before it.
  while (!peers_.empty()) peers_.pop_back();
  // Checked once the peers are gone, so errors logged during their teardown count too; capture_ is
  // a member and outlives this body.
  for (const std::string& e : UnexpectedErrors()) ADD_FAILURE() << "Unexpected error logged: " << e;
}

std::vector<std::string> NetTestSession::UnexpectedErrors() const { return UnexpectedCapturedErrors(capture_, expectedErrors_); }

std::size_t NetTestSession::CountLines(const std::string& text) const { return CountCapturedLines(capture_, text); }

void NetTestSession::Step(int frames) {
  for (int f = 0; f < frames; ++f) {
    // The host steps first, then the guests in index order, one frame each.
    for (auto& peer : peers_) peer->Step();
  }
}

bool NetTestSession::StepUntil(const std::function<bool()>& done, int maxFrames, double realSeconds) {
  return StepUntilBounded(done, [this] { Step(); }, maxFrames, realSeconds, RealNetwork());
}

void NetTestSession::StartHost() {
  // The host has to be listening before Port() is read below, as its own port was requested as 0.
  Host().Do([&] { Host().Manager().StartHost(); });
  if (auto* enet = dynamic_cast<net::EnetTransport*>(inner_[0].get())) {
    for (std::size_t i = 1; i < inner_.size(); ++i) {
      dynamic_cast<net::EnetTransport&>(*inner_[i]).SetPort(enet->Port());
    }
  }
  if (auto* tcp = dynamic_cast<net::TcpTransport*>(inner_[0].get())) {
    for (std::size_t i = 1; i < inner_.size(); ++i) dynamic_cast<net::TcpTransport&>(*inner_[i]).SetPort(tcp->Port());
  }
}

void NetTestSession::StartGuest(int index) {
  NetTestPeer& guest = Guest(index);
  guest.Do([&] { guest.Manager().StartClient(); });
}

std::uint32_t NetTestSession::SpawnPlayer(int connectionId, engine::Vec3 position) {
  NetTestPeer& host = Host();
  return host.Do([&]() -> std::uint32_t {
    engine::Node* node = host.MakePlayer(position);
    net::NetConnection* connection = host.Server().FindConnection(connectionId);
    // The id is read only after the server accepts the player; an unknown connection
    // short-circuits to 0.
    if (connection == nullptr || !host.Server().SetConnectionPlayer(*connection, *node)) return 0;
    return node->GetComponent<net::NetIdentity>()->networkId;
  });
}

std::uint32_t NetTestSession::SpawnItem(int ownerConnection, engine::Vec3 position) {
  NetTestPeer& host = Host();
  return host.Do([&]() -> std::uint32_t {
    engine::Node* node = host.MakeItem(position);
    bool ok = false;
    // Any negative owner means unowned. An id without a connection matches neither branch, so ok
    // stays false and the result is 0.
    if (ownerConnection < 0) {
      ok = host.Server().Spawn(*node);
    } else if (net::NetConnection* owner = host.Server().FindConnection(ownerConnection)) {
      ok = host.Server().Spawn(*node, *owner);
    }
    return ok ? node->GetComponent<net::NetIdentity>()->networkId : 0;
  });
}

bool NetTestSession::StepUntilEveryClientHas(std::uint32_t networkId, bool present) {
  return StepUntil([&] {
    for (auto& peer : peers_) {
      // Clients that aren't ready are skipped, so if none is ready the wait succeeds at once.
      if (!peer->Client().IsReady()) continue;
      if ((peer->Client().FindObject(networkId) != nullptr) != present) return false;
    }
    return true;
  });
}

bool NetTestSession::Form() {
  StartHost();
  // The host's own client counts as a connection, hence 1 here and i + 1 for guest i: guest 2
  // brings the total to 3.
  if (!StepUntil([&] { return Host().Client().IsReady() && Host().Server().ConnectionCount() == 1; })) return false;
  for (int i = 1; i < PeerCount(); ++i) {
    StartGuest(i);
    const int expected = i + 1;
    if (!StepUntil([&] {
          return Guest(i).Client().IsReady() && Host().Server().ConnectionCount() == expected;
        })) {
      return false;
    }
  }
  // Let the ready messages reach the host.
  return StepUntil([&] {
    for (const auto& [id, c] : Host().Server().connections) {
      if (!c->isReady) return false;
    }
    return true;
  });
}

}  // namespace testsupport
