/*
 * Holds outgoing packets of both directions in one map ordered by release time, then by a running
 * number. Sends only queue; the late update of each side passes its due packets to the wrapped
 * transport. Incoming data is counted and raised at once, without faults. One seeded generator
 * serves both directions, so the faults drawn depend on the order of all sends.
 */
#include "tests/support/NetFaultInjectingTransport.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace testsupport {

// Packets on channels other than 0 and 1 are left out of the counts, which have two slots.
void NetTrafficStats::Count(int channel, std::size_t size) {
  if (channel < 0 || channel > 1) return;
  ++packets[static_cast<std::size_t>(channel)];
  bytes[static_cast<std::size_t>(channel)] += static_cast<long long>(size);
  largest[static_cast<std::size_t>(channel)] = std::max(largest[static_cast<std::size_t>(channel)], size);
}

FaultInjectingTransport::FaultInjectingTransport(std::shared_ptr<net::Transport> inner, std::uint64_t seed, Clock clock)
    : inner_(std::move(inner)), random_(seed), clock_(std::move(clock)) {
  net::Transport& t = *inner_;
  t.OnClientConnected = [this] { RaiseClientConnected(); };
  t.OnClientDataReceived = [this](std::span<const std::uint8_t> data, int channel) {
    received.Count(channel, data.size());
    RaiseClientData(data, channel);
  };
  t.OnClientDisconnected = [this] {
    // Dropped before the event is raised, so packets that a handler queues for a new connection
    // are kept.
    DropFor(true, -1);
    RaiseClientDisconnected(inner_->LastClientEndCause());
  };
  t.OnClientError = [this](std::string_view text) { RaiseClientError(text); };
  t.OnServerConnected = [this](int id) { RaiseServerConnected(id); };
  t.OnServerDataReceived = [this](int id, std::span<const std::uint8_t> data, int channel) {
    received.Count(channel, data.size());
    RaiseServerData(id, data, channel);
  };
  t.OnServerDisconnected = [this](int id) {
    DropFor(false, id);
    RaiseServerDisconnected(id);
  };
  t.OnServerError = [this](int id, std::string_view text) { RaiseServerError(id, text); };
}

// The inner transport is shared and may outlive this object, while its callbacks capture this;
// clearing them prevents calls into a destroyed wrapper.
FaultInjectingTransport::~FaultInjectingTransport() {
  net::Transport& t = *inner_;
  t.OnClientConnected = nullptr;
  t.OnClientDataReceived = nullptr;
  t.OnClientDisconnected = nullptr;
  t.OnClientError = nullptr;
  t.OnServerConnected = nullptr;
  t.OnServerDataReceived = nullptr;
  t.OnServerDisconnected = nullptr;
  t.OnServerError = nullptr;
}

double FaultInjectingTransport::Now() const {
  if (clock_) return clock_();
  engine::Engine* e = engine::CurrentEngineOrNull();
  return e != nullptr ? e->unscaledTime : 0.0;
}

void FaultInjectingTransport::Queue(bool client, int connectionId, std::span<const std::uint8_t> data, int channel) {
  sent.Count(channel, data.size());
  const NetFaultModel& m = faults[channel == 1 ? 1 : 0];
  const double now = Now();
  double release = now + m.delay + m.jitter * random_.Value();
  Packet p{client, connectionId, channel, std::vector<std::uint8_t>(data.begin(), data.end())};
  const int destination = client ? -1 : connectionId;
  // With delay 0.1 and no jitter, a "lost" packet sent at 1.0 is released at 1.1 + 0.2 = 1.3. One
  // sent at 1.05 would be due at 1.15 but is raised to 1.3 too, and its higher order number keeps
  // it second.
  if (channel != 1) {
    if (random_.Value() < m.loss) release += 2.0 * m.delay;
    double& last = lastReliable_[destination];
    release = std::max(release, last);
    last = release;
    pending_.emplace(std::make_pair(release, order_++), std::move(p));
    return;
  }
  if (random_.Value() < m.loss) return;
  // The 0.05 s minimum lets later packets overtake even when the model has no delay.
  if (random_.Value() < m.reorder) release += std::max(m.delay, 0.05);
  // The duplicate draws its own jitter and skips the reorder delay, so it can be released before
  // the original.
  if (random_.Value() < m.duplicate) {
    const double again = now + m.delay + m.jitter * random_.Value();
    pending_.emplace(std::make_pair(again, order_++), p);
  }
  pending_.emplace(std::make_pair(release, order_++), std::move(p));
}

void FaultInjectingTransport::Release(bool client) {
  const double now = Now();
  // The map is sorted by time, so the loop ends at the first packet not yet due; 1e-9 absorbs
  // rounding in summed frame times. Due packets of the other direction stay for that side's own
  // late update.
  for (auto it = pending_.begin(); it != pending_.end() && it->first.first <= now + 1e-9;) {
    if (it->second.toServer != client) {
      ++it;
      continue;
    }
    Packet p = std::move(it->second);
    it = pending_.erase(it);
    if (client) {
      // A client packet that falls due without a connection is discarded.
      if (inner_->ClientConnected()) inner_->ClientSend(p.bytes, p.channel);
    } else {
      inner_->ServerSend(p.connectionId, p.bytes, p.channel);
    }
  }
}

// The client side has a single destination, so its connectionId is ignored and its reliable time
// sits under -1. Erasing that time keeps a new connection on the same key from waiting behind the
// old one's packets.
void FaultInjectingTransport::DropFor(bool client, int connectionId) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool match = it->second.toServer == client && (client || it->second.connectionId == connectionId);
    it = match ? pending_.erase(it) : std::next(it);
  }
  lastReliable_.erase(client ? -1 : connectionId);
}

void FaultInjectingTransport::ClientConnect(const std::string& address) {
  DropFor(true, -1);
  inner_->ClientConnect(address);
}

void FaultInjectingTransport::ClientConnect(const net::Uri& uri) {
  DropFor(true, -1);
  inner_->ClientConnect(uri);
}

void FaultInjectingTransport::ClientSend(std::span<const std::uint8_t> data, int channel) { Queue(true, -1, data, channel); }

void FaultInjectingTransport::ClientDisconnect() {
  DropFor(true, -1);
  inner_->ClientDisconnect();
}

void FaultInjectingTransport::ServerSend(int connectionId, std::span<const std::uint8_t> data, int channel) {
  Queue(false, connectionId, data, channel);
}

// Flushes this connection's packets of both channels in release order, however far off their
// release times are.
bool FaultInjectingTransport::ServerDisconnect(int connectionId) {
  // What was already sent goes first, as a reliable link delivers it before its close.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->second.toServer && it->second.connectionId == connectionId) {
      inner_->ServerSend(connectionId, it->second.bytes, it->second.channel);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  lastReliable_.erase(connectionId);
  return inner_->ServerDisconnect(connectionId);
}

void FaultInjectingTransport::ServerStop() {
  // Only packets towards clients are dropped; client sends stay queued.
  for (auto it = pending_.begin(); it != pending_.end();) it = it->second.toServer ? std::next(it) : pending_.erase(it);
  inner_->ServerStop();
}

void FaultInjectingTransport::ClientEarlyUpdate() { inner_->ClientEarlyUpdate(); }
void FaultInjectingTransport::ServerEarlyUpdate() { inner_->ServerEarlyUpdate(); }

void FaultInjectingTransport::ClientLateUpdate() {
  // Due packets go in first, so the inner transport already has them when its own late update
  // runs.
  Release(true);
  inner_->ClientLateUpdate();
}

void FaultInjectingTransport::ServerLateUpdate() {
  Release(false);
  inner_->ServerLateUpdate();
}

void FaultInjectingTransport::Shutdown() {
  pending_.clear();
  lastReliable_.clear();
  inner_->Shutdown();
}

}  // namespace testsupport
