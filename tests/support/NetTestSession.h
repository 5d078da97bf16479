#pragma once
// A host and its guests in one process, stepped in lockstep with a fixed frame time, over one kind of
// transport: the in-memory hub (latency 0 or 3 frames), ENet or TCP on 127.0.0.1 with ephemeral ports.
// Waits are frame loops with a real-time bound. Errors logged by any peer fail the test unless expected.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/LogCapture.h"
#include "tests/support/NetTestPeer.h"

namespace net {
class MemoryTransportHub;
class Transport;
}  // namespace net

namespace testsupport {

enum class NetTransportKind { Memory, MemoryLatency3, Enet, Tcp };
const char* NetTransportKindName(NetTransportKind kind);

class NetTestSession {
 public:
  using Wrap = std::function<std::shared_ptr<net::Transport>(std::shared_ptr<net::Transport> inner, int peer)>;

  // Peer 0 is the host; 1.. are guests. `wrap` may put each peer's transport in another.
  NetTestSession(NetTransportKind kind, int peers, Wrap wrap = {}, std::uint64_t seed = 1);
  ~NetTestSession();
  NetTestSession(const NetTestSession&) = delete;
  NetTestSession& operator=(const NetTestSession&) = delete;

  NetTransportKind Kind() const { return kind_; }
  bool RealNetwork() const { return kind_ == NetTransportKind::Enet || kind_ == NetTransportKind::Tcp; }
  NetTestPeer& Host() { return *peers_[0]; }
  NetTestPeer& Guest(int index) { return *peers_.at(static_cast<std::size_t>(index)); }
  NetTestPeer& Peer(int index) { return *peers_.at(static_cast<std::size_t>(index)); }
  int PeerCount() const { return static_cast<int>(peers_.size()); }
  // The unwrapped transport of a peer.
  std::shared_ptr<net::Transport> InnerTransport(int peer) const { return inner_.at(static_cast<std::size_t>(peer)); }
  std::shared_ptr<net::MemoryTransportHub> Hub() const { return hub_; }

  void Step(int frames = 1);
  // Steps until `done` holds; false when maxFrames or realSeconds ran out first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200, double realSeconds = 20.0);

  // StartHost on peer 0, then points the guests at it (port, address).
  void StartHost();
  void StartGuest(int index);
  // Host plus every guest, each connected and ready, spawned players aside.
  bool Form();

  // On the host: a new player made the connection's player; its network id (0 when refused).
  std::uint32_t SpawnPlayer(int connectionId, engine::Vec3 position = {});
  // On the host: a new item owned by `ownerConnection` (unowned when -1); its network id.
  std::uint32_t SpawnItem(int ownerConnection = -1, engine::Vec3 position = {});
  // Steps until every ready client knows the object (or it is gone everywhere when `present` is false).
  bool StepUntilEveryClientHas(std::uint32_t networkId, bool present = true);

  // Errors containing `text` do not fail the test.
  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  engine::LogCapture& Capture() { return capture_; }
  // Lines of the log (any level) containing `text`.
  std::size_t CountLines(const std::string& text) const;
  std::vector<std::string> UnexpectedErrors() const;

 private:
  NetTransportKind kind_;
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  std::shared_ptr<net::MemoryTransportHub> hub_;
  std::vector<std::shared_ptr<net::Transport>> inner_;
  std::vector<std::unique_ptr<NetTestPeer>> peers_;
  std::vector<std::string> expectedErrors_;
};

}  // namespace testsupport
